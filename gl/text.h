// A string drawn in a bitmap font, placed by alignment around its origin.
#pragma once

#include <string>

#include "gl/mesh.h"
#include "gl/object.h"
#include "gl/renderable.h"
#include "gl/technique.h"
#include "strings/codec/codec.h"

namespace Vyn::GL {

class Font;

/* The text keeps its glyph quads in a mesh of its own (TEXCOORD2, VERTEX2,
in font units) and draws it through an object with a private copy of the
technique, whose "diffuse_map" textures are the font's.  It has no matrix
of its own: it is drawn at the renderer's current matrix.  The font must
outlive the text. */
class Text: public Renderable
{
public:
	// Any int converts; set_alignment refuses those outside the enumeration.
	enum HorizontalAlign: int
	{
		ALIGN_LEFT,
		ALIGN_CENTER,
		ALIGN_RIGHT
	};

	enum VerticalAlign: int
	{
		ALIGN_DESCENT,
		ALIGN_BASELINE,
		ALIGN_MIDLINE,
		ALIGN_ASCENT
	};

private:
	const Font* font;
	Mesh mesh;
	Object object;
	Technique technique;
	float horz_align = 0.0f;
	float vert_offset = 0.0f;
	float width = 0.0f;

public:
	// Throws as set_technique does.
	explicit Text(const Font& font, const Technique* technique = nullptr);

	/* Null leaves the text without technique.  Throws std::logic_error "No
	texture", changing nothing, when the font has no texture. */
	void set_technique(const Technique* technique);
	// The decoder is reset before each pass over the string; its errors pass through.
	void set_text(const std::string& text, StringCodec::Codec::Decoder& decoder);
	void clear();

	/* Throws std::invalid_argument "Text::set_alignment", changing nothing,
	for a value outside its enumeration. */
	void set_alignment(HorizontalAlign horizontal, VerticalAlign vertical);
	/* The fraction h of the width lies left of the origin and the line v
	above the baseline at y = 0; the vertices move in place. */
	void set_alignment(float h, float v);

	float get_width() const { return width; }
	const Mesh& get_mesh() const { return mesh; }

	// Throws std::logic_error "no technique" without a technique.
	void render(Renderer& renderer, const Tag& tag) const override;
};

} // namespace Vyn::GL
