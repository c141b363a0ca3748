#include "gl/font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/key_error.h"
#include "gl/color.h"
#include "gl/matrix_stack.h"
#include "gl/primitive_builder.h"
#include "gl/vertex_array.h"
#include "strings/codec/except.h"
#include "strings/codec/utf8.h"
#include "tests/gl/animation/load_text.h"
#include "tests/gl/expect_error.h"

namespace {

namespace GL = Vyn::GL;
using GL::Font;
using GL::Testing::load_error;
using GL::Testing::load_text;
using Vyn::Test::expect_error;
using Floats = std::vector<float>;

// One vertex as the builder received it: texture coordinate and position.
struct Vertex
{
	float s, t, x, y;
	bool operator==(const Vertex&) const = default;
};

struct Primitive
{
	GL::PrimitiveType type;
	std::vector<Vertex> vertices;
};

struct ArrayHolder
{
	GL::VertexArray array{ (GL::TEXCOORD2, GL::VERTEX2) };
};

// Writes down every primitive, with its vertices as the array stores them.
class RecordingBuilder: private ArrayHolder, public GL::PrimitiveBuilder
{
public:
	std::vector<Primitive> primitives;

	RecordingBuilder(): GL::PrimitiveBuilder(ArrayHolder::array) { }

	// The x of each quad's lower-left vertex.
	Floats quad_lefts() const
	{
		Floats lefts;
		for(const Primitive& primitive: primitives)
			lefts.push_back(primitive.vertices.at(1).x);
		return lefts;
	}

protected:
	void begin_() override { primitives.push_back({ get_primitive_type(), {} }); }
	void end_() override { }
	void element_(unsigned index) override
	{
		const float* data = &ArrayHolder::array.get_data()[index*4];
		primitives.back().vertices.push_back({ data[0], data[1], data[2], data[3] });
	}
};

// Glyphs for A (65), V (86) and W (87), with the pair (A, V) kerned by −0.1.
const char* const font_text =
	"native_size 16; ascent 0.8; descent 0.2; cap_height 0.7; x_height 0.45;\n"
	"glyph 65 { texcoords 0.0 0.5 0.25 1.0; size 0.6 0.7; offset 0.05 0.0; advance 0.7; };\n"
	"glyph 86 { texcoords 0.25 0.5 0.5 1.0; size 0.6 0.7; offset 0.0 -0.1; advance 0.65; };\n"
	"glyph 87 { advance 0.9; };\n"
	"kerning 65 86 -0.3;\n"
	"kerning 65 86 -0.1;\n";

class FontTest: public testing::Test
{
protected:
	void SetUp() override
	{
		Font::Loader loader(font);
		load_text(loader, font_text);
	}

	float width(const std::string& text)
	{
		Vyn::StringCodec::Utf8::Decoder decoder;
		return font.get_string_width(text, decoder);
	}

	RecordingBuilder build(const std::string& text)
	{
		Vyn::StringCodec::Utf8::Decoder decoder;
		RecordingBuilder builder;
		font.build_string(text, decoder, builder);
		return builder;
	}

	Font font;
};

TEST_F(FontTest, LoaderSetsMetricsGlyphsAndKerning)
{
	EXPECT_EQ(font.get_native_size(), 16.0f);
	EXPECT_EQ(font.get_ascent(), 0.8f);
	EXPECT_EQ(font.get_descent(), 0.2f);
	EXPECT_EQ(font.get_cap_height(), 0.7f);
	EXPECT_EQ(font.get_x_height(), 0.45f);
	// The later "kerning" of a pair replaces the earlier.
	EXPECT_FLOAT_EQ(font.get_glyph_advance('A', 'V'), 0.6f);
	EXPECT_EQ(font.get_glyph_advance('A'), 0.7f);
	EXPECT_EQ(font.get_glyph_advance('V', 'A'), 0.65f);
	EXPECT_EQ(font.get_glyph_advance('x', 'A'), 0.0f);

	// A glyph whose block sets only its advance has an empty quad at the pen.
	RecordingBuilder w = build("W");
	ASSERT_EQ(w.primitives.size(), 1u);
	for(const Vertex& vertex: w.primitives[0].vertices)
		EXPECT_EQ(vertex, (Vertex{ 0, 0, 0, 0 }));
}

TEST_F(FontTest, QuadIsATriangleStripFromTheTopLeft)
{
	RecordingBuilder builder = build("V");
	ASSERT_EQ(builder.primitives.size(), 1u);
	EXPECT_EQ(builder.primitives[0].type, GL::TRIANGLE_STRIP);
	const std::vector<Vertex> expected = {
		{ 0.25f, 1.0f, 0.0f, 0.6f }, { 0.25f, 0.5f, 0.0f, -0.1f },
		{ 0.5f, 1.0f, 0.6f, 0.6f }, { 0.5f, 0.5f, 0.6f, -0.1f } };
	ASSERT_EQ(builder.primitives[0].vertices.size(), 4u);
	for(unsigned i = 0; i < 4; ++i)
	{
		SCOPED_TRACE(i);
		const Vertex& got = builder.primitives[0].vertices[i];
		EXPECT_FLOAT_EQ(got.s, expected[i].s);
		EXPECT_FLOAT_EQ(got.t, expected[i].t);
		EXPECT_FLOAT_EQ(got.x, expected[i].x);
		EXPECT_FLOAT_EQ(got.y, expected[i].y);
	}
}

TEST_F(FontTest, KerningShortensTheWidthAndMovesTheRightGlyph)
{
	EXPECT_FLOAT_EQ(width("AV"), 0.7f - 0.1f + 0.65f);
	EXPECT_FLOAT_EQ(width("VA"), 0.65f + 0.7f);
	EXPECT_EQ(width(""), 0.0f);

	// A's quad starts at its offset; V's at A's kerned advance, 0.1 left of
	// where it would stand unkerned.
	RecordingBuilder kerned = build("AV");
	ASSERT_EQ(kerned.primitives.size(), 2u);
	EXPECT_FLOAT_EQ(kerned.quad_lefts()[0], 0.05f);
	EXPECT_FLOAT_EQ(kerned.quad_lefts()[1], 0.6f);

	// The width is the last glyph's pen position plus its advance.
	RecordingBuilder unkerned = build("VAW");
	ASSERT_EQ(unkerned.primitives.size(), 3u);
	EXPECT_FLOAT_EQ(unkerned.quad_lefts()[2] + font.get_glyph_advance('W'), width("VAW"));
}

TEST_F(FontTest, CharacterWithoutGlyphTakesNoRoom)
{
	// The quads of A and V around x are kerned as neighbours; the width only
	// adds advances, since the pair (A, x) has no kerning.
	RecordingBuilder builder = build("AxV");
	ASSERT_EQ(builder.primitives.size(), 2u);
	EXPECT_FLOAT_EQ(builder.quad_lefts()[1], 0.6f);
	EXPECT_FLOAT_EQ(width("AxV"), 0.7f + 0.65f);
	// Leading and trailing characters without glyph change neither.
	EXPECT_FLOAT_EQ(build("xAV").quad_lefts()[0], 0.05f);
	EXPECT_FLOAT_EQ(width("AVx"), width("AV"));
}

TEST_F(FontTest, BuilderMatrixIsRestoredWhenTheDecoderThrows)
{
	RecordingBuilder builder;
	builder.matrix *= GL::Matrix::translation({ 3, 0, 0 });
	const GL::Matrix before = builder.matrix.top();
	Vyn::StringCodec::Utf8::Decoder decoder;
	EXPECT_THROW(font.build_string("AV\xff", decoder, builder), Vyn::StringCodec::invalid_sequence);
	EXPECT_EQ(builder.primitives.size(), 2u);
	for(unsigned i = 0; i < 16; ++i)
		EXPECT_EQ(builder.matrix.top()[i], before[i]) << i;
	EXPECT_THROW(builder.matrix.pop(), GL::stack_underflow) << "the stack was left one deeper";

	// Glyphs are placed from the builder's own matrix.
	RecordingBuilder moved;
	moved.matrix *= GL::Matrix::translation({ 3, 0, 0 });
	font.build_string("A", decoder, moved);
	EXPECT_FLOAT_EQ(moved.quad_lefts()[0], 3.05f);
}

TEST(Font, GlyphsAndTexture)
{
	Font font;
	Font::Glyph glyph;
	glyph.code = 'A';
	glyph.advance = 1.0f;
	font.add_glyph(glyph);
	glyph.advance = 2.0f;
	EXPECT_THROW(font.add_glyph(glyph), Vyn::key_error);
	EXPECT_EQ(font.get_glyph_advance('A'), 1.0f);

	font.set_kerning('A', 'A', 0.5f);
	font.set_kerning('A', 'A', -0.25f);
	EXPECT_EQ(font.get_glyph_advance('A', 'A'), 0.75f);

	// Without texture the geometry is still built; drawing fails first thing.
	Vyn::StringCodec::Utf8::Decoder decoder;
	EXPECT_EQ(font.get_string_width("AA", decoder), 1.75f);
	expect_error<std::logic_error>([&] { font.get_texture(); }, "No texture");
	expect_error<std::logic_error>([&] { font.draw_string("A", decoder, GL::Color(1, 1, 1)); }, "No texture");
}

TEST(Font, LoaderKeepsTheFirstGlyphOfACode)
{
	Font font;
	Font::Loader loader(font);
	load_text(loader, "glyph 65 { advance 0.5; }; glyph 65 { advance 2.0; size 1 1; };");
	EXPECT_EQ(font.get_glyph_advance('A'), 0.5f);

	// A named texture needs a collection.
	EXPECT_EQ(load_error(loader, "texture \"letters.png\";"), "test:1: Vyn::DataFile::no_collection (Vyn::GL::Font)");
}

} // namespace
