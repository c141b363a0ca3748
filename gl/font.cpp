/*
 * Holds a bitmap font: glyph metrics keyed by code, kerning distances keyed by code pair, and a
 * texture that is either owned or taken from elsewhere. Measuring and drawing walk a string
 * through a caller's Decoder and advance by each glyph's advance plus the kerning toward the next
 * glyph. build_string emits one textured quad per known glyph into any PrimitiveBuilder, and
 * draw_string does this through an Immediate with the texture bound. Loader fills the font from a
 * data file and uses Glyph::Loader for each glyph block.
 */
#include "gl/font.h"

#include <stdexcept>

#include "core/maputils.h"
#include "datafile/collection.h"
#include "datafile/load_value.h"
#include "gl/binding_guard.h"
#include "gl/color.h"
#include "gl/immediate.h"
#include "gl/primitive_builder.h"
#include "gl/texture_2d.h"
#include "gl/vertex_format.h"

namespace Vyn::GL {

namespace {

// Pushes the builder's matrix stack for a scope.
class MatrixPush
{
public:
	// Push and pop pair up even if building throws, so translations made while walking a string
	// never reach the caller's matrix.
	explicit MatrixPush(MatrixStack& stack_): stack(stack_) { stack.push(); }
	~MatrixPush() { stack.pop(); }
	MatrixPush(const MatrixPush&) = delete;
	MatrixPush& operator=(const MatrixPush&) = delete;

private:
	MatrixStack& stack;
};

} // namespace

Font::~Font() = default;

void Font::set_texture(Texture2D& tex)
{
	RefPtr<Texture2D> borrowed(&tex);
	borrowed.keep();
	replace_texture(borrowed);
}

void Font::replace_texture(const RefPtr<Texture2D>& tex)
{
	texture = RefPtr<Texture2D>();
	texture = tex;
}

Texture2D& Font::get_texture() const
{
	// Drawing needs a texture, so a font without one throws std::logic_error here.
	if(!texture)
		throw std::logic_error("No texture");
	return *texture;
}

void Font::add_glyph(const Glyph& glyph)
{
	map_insert_new(glyphs, glyph.code, glyph);
}

void Font::set_kerning(std::uint32_t left, std::uint32_t right, float distance)
{
	kerning[CodePair(left, right)] = distance;
}

const Font::Glyph* Font::find_glyph(std::uint32_t code) const
{
	auto found = glyphs.find(code);
	return found==glyphs.end() ? nullptr : &found->second;
}

float Font::get_glyph_advance(std::uint32_t code, std::uint32_t next) const
{
	const Glyph* glyph = find_glyph(code);
	// An unknown code advances by 0 and gets no kerning.
	if(!glyph)
		return 0.0f;

	float advance = glyph->advance;
	// next of 0 means no following character. Kerning is added only when an entry for exactly this
	// ordered pair exists.
	if(next)
	{
		auto found = kerning.find(CodePair(code, next));
		if(found!=kerning.end())
			advance += found->second;
	}
	return advance;
}

float Font::get_string_width(const std::string& str, Decoder& decoder) const
{
	float width = 0.0f;
	// prev of 0 marks that nothing came before. Each character adds the previous one's advance
	// kerned toward it, and the last character's plain advance is added after the loop. For "AV",
	// the loop adds advance(A)+kern(A,V), then the tail adds advance(V). An empty string adds
	// get_glyph_advance(0), which is 0 unless a glyph has code 0.
	std::uint32_t prev = 0;
	for(auto it = str.cbegin(); it!=str.cend(); )
	{
		const std::uint32_t c = decoder.decode_char(str, it);
		if(prev)
			width += get_glyph_advance(prev, c);
		prev = c;
	}
	return width + get_glyph_advance(prev);
}

void Font::build_string(const std::string& str, Decoder& decoder, PrimitiveBuilder& builder) const
{
	MatrixPush push(builder.matrix);
	const Glyph* prev = nullptr;
	for(auto it = str.cbegin(); it!=str.cend(); )
	{
		// Unknown codes are skipped entirely, so kerning is applied between consecutive known
		// glyphs, unlike get_string_width, which kerns against unknown codes too.
		const Glyph* glyph = find_glyph(decoder.decode_char(str, it));
		if(!glyph)
			continue;

		if(prev)
			builder.matrix *= Matrix::translation(Matrix::Vector3(get_glyph_advance(prev->code, glyph->code), 0.0f, 0.0f));
		emit_quad(*glyph, builder);
		prev = glyph;
	}
}

void Font::emit_quad(const Glyph& glyph, PrimitiveBuilder& builder)
{
	// The strip order is left-top, left-bottom, right-top, right-bottom (with y up), giving two
	// triangles over the box from the offset to the offset plus the size. Texcoord x1,y1 goes with
	// the offset corner and x2,y2 with the far corner.
	builder.begin(TRIANGLE_STRIP);
	builder.texcoord(glyph.x1, glyph.y2);
	builder.vertex(glyph.off_x, glyph.off_y+glyph.h);
	builder.texcoord(glyph.x1, glyph.y1);
	builder.vertex(glyph.off_x, glyph.off_y);
	builder.texcoord(glyph.x2, glyph.y2);
	builder.vertex(glyph.off_x+glyph.w, glyph.off_y+glyph.h);
	builder.texcoord(glyph.x2, glyph.y1);
	builder.vertex(glyph.off_x+glyph.w, glyph.off_y);
	builder.end();
}

void Font::draw_string(const std::string& str, Decoder& decoder, const Color& color) const
{
	const Texture2D& tex = get_texture();
	BindingGuard<Texture> bind(&tex, 0);
	// The format is 2D texcoords, RGBA colour as unsigned bytes, and 2D positions. The colour is
	// set once before building, so every vertex uses it.
	Immediate immediate((TEXCOORD2, COLOR4_UBYTE, VERTEX2));
	immediate.color(color.r, color.g, color.b, color.a);
	build_string(str, decoder, immediate);
}


Font::Loader::Loader(Font& font):
	DataFile::CollectionObjectLoader<Font>(font)
{
	init();
}

Font::Loader::Loader(Font& font, DataFile::Collection& collection):
	DataFile::CollectionObjectLoader<Font>(font, collection)
{
	init();
}

void Font::Loader::init()
{
	add("native_size", &Font::native_size);
	add("ascent", &Font::ascent);
	add("cap_height", &Font::cap_height);
	add("descent", &Font::descent);
	// Two handlers share the name "texture" with different argument lists: one without arguments
	// reads a nested texture block, and one with a name fetches the texture from the collection.
	add("texture", &Loader::texture_inline);
	add("texture", &Loader::texture_named);
	add("glyph", &Loader::glyph);
	add("kerning", &Loader::kerning);
	add("x_height", &Font::x_height);
}

void Font::Loader::glyph(std::uint32_t code)
{
	Glyph glyph;
	glyph.code = code;
	Glyph::Loader loader(glyph);
	load_sub_with(loader);
	obj.glyphs.insert({ code, glyph });
}

void Font::Loader::kerning(std::uint32_t left, std::uint32_t right, float distance)
{
	obj.set_kerning(left, right, distance);
}

void Font::Loader::texture_inline()
{
	// The RefPtr made here owns the new texture and passes that ownership to the font through
	// replace_texture.
	RefPtr<Texture2D> tex(new Texture2D);
	Texture2D::Loader loader(*tex);
	load_sub_with(loader);
	obj.replace_texture(tex);
}

void Font::Loader::texture_named(const std::string& name)
{
	// Goes through set_texture, so the font uses the collection's texture without owning it.
	obj.set_texture(get_collection().get<Texture2D>(name));
}


Font::Glyph::Loader::Loader(Glyph& glyph):
	DataFile::ObjectLoader<Glyph>(glyph)
{
	add("texcoords", &Loader::texcoords);
	// Each of these statements takes two values, written to the pair of fields in the order given.
	add("size", &Glyph::w, &Glyph::h);
	add("offset", &Glyph::off_x, &Glyph::off_y);
	add("advance", &Glyph::advance);
}

void Font::Glyph::Loader::texcoords(float x1, float y1, float x2, float y2)
{
	obj.x1 = x1;
	obj.y1 = y1;
	obj.x2 = x2;
	obj.y2 = y2;
}

} // namespace Vyn::GL
