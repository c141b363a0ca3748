// A string drawn in a bitmap font, placed by alignment around its origin.
#include "gl/text.h"

#include <stdexcept>

#include "gl/font.h"
#include "gl/mesh_builder.h"
#include "gl/vertex_format.h"

namespace Vyn::GL {

Text::Text(const Font& f, const Technique* tech):
	font(&f),
	mesh((TEXCOORD2, VERTEX2))
{
	object.set_mesh(0, &mesh);
	if(tech)
		set_technique(tech);
}

void Text::set_technique(const Technique* tech)
{
	if(!tech)
	{
		object.set_technique(0, nullptr);
		return;
	}

	// The copy is changed before the member is assigned, so a throw leaves the current technique
	// in place; a technique whose passes name no diffuse_map is kept as copied.
	Technique copy(*tech);
	copy.replace_texture("diffuse_map", &font->get_texture());
	technique = copy;
	object.set_technique(0, &technique);
}

void Text::set_text(const std::string& text, StringCodec::Codec::Decoder& decoder)
{
	clear();
	decoder.reset();
	// The width is measured in a first pass so the builder can shift every glyph by the horizontal
	// alignment: width 100, centered, moves the string by -50.
	width = font->get_string_width(text, decoder);

	MeshBuilder builder(mesh);
	builder.matrix.multiply(Matrix::translation(Matrix::Vector3(-horz_align*width, vert_offset, 0.0f)));
	decoder.reset();
	font->build_string(text, decoder, builder);
}

void Text::clear()
{
	mesh.clear();
	width = 0.0f;
}

void Text::set_alignment(HorizontalAlign horizontal, VerticalAlign vertical)
{
	static const float fractions[] = { 0.0f, 0.5f, 1.0f };
	if(horizontal<ALIGN_LEFT || horizontal>ALIGN_RIGHT || vertical<ALIGN_DESCENT || vertical>ALIGN_ASCENT)
		throw std::invalid_argument("Text::set_alignment");

	// Indexed by VerticalAlign, each entry is that line's height above the baseline: ALIGN_ASCENT
	// with ascent 0.8 gives v = 0.8, and the glyphs then move down by 0.8.
	const float heights[] = { -font->get_descent(), 0.0f, font->get_cap_height()*0.5f, font->get_ascent() };
	set_alignment(fractions[horizontal], heights[vertical]);
}

void Text::set_alignment(float h, float v)
{
	const float offset = -v;
	if(h==horz_align && offset==vert_offset)
		return;

	// Only the change is applied: going from left (0) to centered (0.5) with width 100 gives dx =
	// -50.
	const float dx = (horz_align-h)*width;
	const float dy = offset-vert_offset;
	horz_align = h;
	vert_offset = offset;

	// The position's offset within each vertex, so only x and y move and texture coordinates stay
	// as they are.
	const int position = mesh.get_vertices().get_format().offset(VERTEX2);
	for(unsigned i=0; i<mesh.get_n_vertices(); ++i)
	{
		float* vertex = mesh.modify_vertex(i)+position;
		vertex[0] += dx;
		vertex[1] += dy;
	}
}

void Text::render(Renderer& renderer, const Tag& tag) const
{
	object.render(renderer, tag);
}

} // namespace Vyn::GL
