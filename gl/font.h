// A bitmap font: glyph rectangles in one texture, their metrics and kerning,
// turned into textured quads.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "core/ref_ptr.h"
#include "datafile/object_loader.h"
#include "gl/texture_2d.h"
#include "strings/codec/codec.h"

namespace Vyn::GL {

struct Color;
class PrimitiveBuilder;

/* All lengths are in the font's own unit; whoever places the geometry scales
it.  Strings are bytes in the encoding of the decoder passed with them. */
class Font
{
public:
	using Decoder = StringCodec::Codec::Decoder;

	struct Glyph
	{
		class Loader;

		std::uint32_t code = 0;
		// Texture coordinates of the lower-left and upper-right corners.
		float x1 = 0.0f;
		float y1 = 0.0f;
		float x2 = 0.0f;
		float y2 = 0.0f;
		// The quad's size, and its lower-left corner relative to the pen.
		float w = 0.0f;
		float h = 0.0f;
		float off_x = 0.0f;
		float off_y = 0.0f;
		float advance = 0.0f;
	};

	class Loader;

private:
	using CodePair = std::pair<std::uint32_t, std::uint32_t>;

	RefPtr<Texture2D> texture;
	float native_size = 1.0f;
	float ascent = 1.0f;
	float descent = 0.0f;
	float cap_height = 1.0f;
	float x_height = 0.5f;
	std::map<std::uint32_t, Glyph> glyphs;
	std::map<CodePair, float> kerning;

public:
	Font() = default;
	~Font();
	Font(const Font&) = delete;
	Font& operator=(const Font&) = delete;

	// Refers to a texture owned elsewhere, releasing the previous one.
	void set_texture(Texture2D& tex);
	// std::logic_error "No texture" when the font has none.
	Texture2D& get_texture() const;

	// key_error naming the code when the font has a glyph of that code.
	void add_glyph(const Glyph& glyph);
	// Sets or replaces the kerning of the pair.
	void set_kerning(std::uint32_t left, std::uint32_t right, float distance);

	float get_native_size() const { return native_size; }
	float get_ascent() const { return ascent; }
	// Positive downwards.
	float get_descent() const { return descent; }
	float get_cap_height() const { return cap_height; }
	float get_x_height() const { return x_height; }

	// The glyph's advance and, when next is not 0, the pair's kerning; 0 for
	// a code without glyph.
	float get_glyph_advance(std::uint32_t code, std::uint32_t next = 0) const;
	// The advances of every character, kerned between neighbours.
	float get_string_width(const std::string& str, Decoder& decoder) const;
	/* One TRIANGLE_STRIP of four vertices (texture coordinate, then position)
	per glyph, the pen moving through the builder's matrix; characters without
	glyph are skipped.  The builder's matrix stack is as before when this ends,
	also by the decoder's or the builder's exceptions. */
	void build_string(const std::string& str, Decoder& decoder, PrimitiveBuilder& builder) const;
	/* Draws at once with the texture on unit 0 (fixed-function enable), which
	gets its previous texture back afterwards.  "No texture" as get_texture. */
	void draw_string(const std::string& str, Decoder& decoder, const Color& color) const;

private:
	// Releases the previous texture first.
	void replace_texture(const RefPtr<Texture2D>& tex);
	// Empty when the font has no glyph for the code.
	const Glyph* find_glyph(std::uint32_t code) const;
	static void emit_quad(const Glyph& glyph, PrimitiveBuilder& builder);
};

/* "texture" takes a block (a 2-D texture of the font's own, loaded without
collection) or a collection name (DataFile::no_collection naming Font
without one).  A second "glyph" of one code is dropped. */
class Font::Loader: public DataFile::CollectionObjectLoader<Font>
{
public:
	explicit Loader(Font& font);
	Loader(Font& font, DataFile::Collection& collection);

private:
	void init();

	void glyph(std::uint32_t code);
	void kerning(std::uint32_t left, std::uint32_t right, float distance);
	void texture_inline();
	void texture_named(const std::string& name);
};

// "texcoords", "size", "offset", "advance".
class Font::Glyph::Loader: public DataFile::ObjectLoader<Glyph>
{
public:
	explicit Loader(Glyph& glyph);

private:
	void texcoords(float x1, float y1, float x2, float y2);
};

} // namespace Vyn::GL
