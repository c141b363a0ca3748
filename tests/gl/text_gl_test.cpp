#include "gl/text.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "animation/load_text.h"
#include "expect_error.h"
#include "gl/extensions.h"
#include "gl/font.h"
#include "gl/renderer.h"
#include "gl/texture_2d.h"
#include "render_fixture.h"
#include "render_pass_resources.h"
#include "strings/codec/iso2022jp.h"
#include "strings/codec/utf8.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using GL::Tag;
using GL::Technique;
using GL::Text;
using GL::Testing::applied_texture;
using GL::Testing::load_text;
using GL::Testing::PassResources;
using Vyn::Test::expect_error;
using Floats = std::vector<float>;

/* "a" and "b" advance 2 with a unit quad 0.5 right of the pen; "A" and "B"
advance 1 with a 1×2 quad from 1 below the baseline, on the left and right
texel of the texture (green, red) when it has one. */
const char* const font_text =
	"ascent 0.75; descent 0.25; cap_height 0.5;"
	" glyph 97 { size 1 1; offset 0.5 0; advance 2; }; glyph 98 { size 1 1; offset 0.5 0; advance 2; };"
	" glyph 65 { texcoords 0 0 0.5 1; size 1 2; offset 0 -1; advance 1; };"
	" glyph 66 { texcoords 0.5 0 1 1; size 1 2; offset 0 -1; advance 1; };";

const char* const texture_text =
	" texture { filter NEAREST; wrap CLAMP_TO_EDGE; storage RGB 2 1; raw_data \"\\000\\377\\000\\377\\000\\000\"; };";

class TextGLTest: public Vyn::Test::GLTest
{
protected:
	void SetUp() override
	{
		GLTest::SetUp();
		if(IsSkipped())
			return;
		GL::Font::Loader loader(font);
		load_text(loader, font_text);
	}

	void TearDown() override
	{
		GL::Program::unbind();
		GL::Mesh::unbind();
		GL::Texturing::unbind();
		GLTest::TearDown();
	}

	GL::Font font;
	Vyn::StringCodec::Utf8::Decoder utf8;
};

// The pixel at a fraction of the viewport's width, halfway up.
GL::Testing::Pixel pixel_at(float fraction)
{
	GLint viewport[4] = { };
	glGetIntegerv(GL_VIEWPORT, viewport);
	unsigned char rgba[4] = { };
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(viewport[0]+static_cast<int>(viewport[2]*fraction), viewport[1]+viewport[3]/2, 1, 1,
		GL_RGBA, GL_UNSIGNED_BYTE, rgba);
	return GL::Testing::Pixel{ rgba[0], rgba[1], rgba[2] };
}

// The x and y of every vertex, in order.
Floats positions(const Text& text)
{
	const GL::VertexArray& vertices = text.get_mesh().get_vertices();
	const int offset = vertices.get_format().offset(GL::VERTEX2);
	Floats xy;
	for(unsigned i=0; i<vertices.size(); ++i)
	{
		const float* vertex = vertices.get_data().data()+i*vertices.get_stride()+offset;
		xy.push_back(vertex[0]);
		xy.push_back(vertex[1]);
	}
	return xy;
}

TEST_F(TextGLTest, CentredOnTheBaseline)
{
	Text text(font);
	text.set_alignment(Text::ALIGN_CENTER, Text::ALIGN_BASELINE);
	text.set_text("ab", utf8);
	EXPECT_EQ(text.get_width(), 4.0f);
	// The pen starts at -2 and stands at 0 for "b" (and at 2 after it).
	EXPECT_EQ(positions(text), (Floats{ -1.5f, 1, -1.5f, 0, -0.5f, 1, -0.5f, 0, 0.5f, 1, 0.5f, 0, 1.5f, 1, 1.5f, 0 }));

	text.set_text("", utf8);
	EXPECT_EQ(text.get_mesh().get_n_vertices(), 0u);
	EXPECT_EQ(text.get_width(), 0.0f);
}

// Aligning after set_text moves the vertices where building after aligning puts them.
TEST_F(TextGLTest, RealigningMatchesARebuild)
{
	struct Case
	{
		Text::HorizontalAlign horizontal;
		Text::VerticalAlign vertical;
	};
	const Case cases[] = {
		{ Text::ALIGN_RIGHT, Text::ALIGN_MIDLINE }, { Text::ALIGN_CENTER, Text::ALIGN_DESCENT },
		{ Text::ALIGN_LEFT, Text::ALIGN_ASCENT }, { Text::ALIGN_CENTER, Text::ALIGN_BASELINE } };
	Text realigned(font);
	realigned.set_text("abAb", utf8);
	for(const Case& c: cases)
	{
		SCOPED_TRACE(testing::Message() << c.horizontal << ", " << c.vertical);
		realigned.set_alignment(c.horizontal, c.vertical);
		Text rebuilt(font);
		rebuilt.set_alignment(c.horizontal, c.vertical);
		rebuilt.set_text("abAb", utf8);
		EXPECT_EQ(positions(realigned), positions(rebuilt));
	}

	const Floats before = positions(realigned);
	expect_error<std::invalid_argument>([&] { realigned.set_alignment(static_cast<Text::HorizontalAlign>(3), Text::ALIGN_DESCENT); },
		"Text::set_alignment");
	expect_error<std::invalid_argument>([&] { realigned.set_alignment(Text::ALIGN_LEFT, static_cast<Text::VerticalAlign>(4)); },
		"Text::set_alignment");
	EXPECT_EQ(positions(realigned), before);
}

/* A decoder left shifted into two-byte characters, and a string that ends
shifted: both passes over the string start from the decoder's initial state. */
TEST_F(TextGLTest, SetTextResetsTheDecoder)
{
	Vyn::StringCodec::Iso2022Jp::Decoder decoder;
	const std::string shift = "\x1b$B";
	std::string::const_iterator it = shift.begin();
	decoder.decode_char(shift, it);

	Text text(font);
	text.set_text("ab"+shift, decoder);
	EXPECT_EQ(text.get_width(), 4.0f);
	EXPECT_EQ(text.get_mesh().get_n_vertices(), 8u);
}

/* The text draws with a copy of the technique in which the font's texture
replaces "diffuse_map" only; the technique itself keeps its textures. */
TEST_F(TextGLTest, DrawsItsGlyphsThroughACopyOfTheTechnique)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_shader_objects);
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_multitexture);
	GL::Font::Loader texture_loader(font);
	load_text(texture_loader, texture_text);
	PassResources resources;
	Technique technique;
	Technique::Loader loader(technique, resources);
	load_text(loader, "pass \"\" { shader \"unlit.shader\"; uniforms { uniform \"diffuse_map\" 0; uniform \"fog_density\" 0.0; };"
		" texunit 0 \"diffuse_map\" { texture \"blue.tex2d\"; }; texunit 1 \"normal_map\" { texture \"blue.tex2d\"; }; };");
	const GL::Texture* blue = &resources.get<GL::Texture>("blue.tex2d");

	Text text(font);
	text.set_alignment(Text::ALIGN_CENTER, Text::ALIGN_BASELINE);
	text.set_text("AB", utf8);
	{
		GL::Renderer renderer;
		expect_error<std::logic_error>([&] { text.render(renderer, Tag()); }, "no technique");
	}

	text.set_technique(&technique);
	GL::Testing::clear_to_black();
	{
		GL::Renderer renderer;
		text.render(renderer, Tag());
		EXPECT_EQ(GL::Texture::current(0), &font.get_texture());
		EXPECT_EQ(GL::Texture::current(1), blue);
	}
	const GL::Testing::Pixel left = pixel_at(0.25f);
	const GL::Testing::Pixel right = pixel_at(0.75f);
	EXPECT_EQ(left.g, 255);
	EXPECT_EQ(left.r, 0);
	EXPECT_EQ(right.r, 255);
	EXPECT_EQ(right.g, 0);
	EXPECT_EQ(applied_texture(technique.get_pass(Tag()), 0), blue);

	GL::Font bare;
	expect_error<std::logic_error>([&] { Text(bare, &technique); }, "No texture");
}

} // namespace
