#include "gl/font.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "datafile/parser.h"
#include "gl/color.h"
#include "gl/matrix_stack.h"
#include "gl/texture_2d.h"
#include "io/file.h"
#include "strings/codec/utf8.h"
#include "tests/gl/legacy_gl_test.h"
#include "tests/gl/render_fixture.h"

namespace {

namespace GL = Vyn::GL;
using GL::Testing::Pixel;
using FontGLTest = Vyn::Test::LegacyGLTest;

// The pixel at a fraction of the viewport's width, halfway up.
Pixel pixel_at(float fraction)
{
	GLint viewport[4] = { };
	glGetIntegerv(GL_VIEWPORT, viewport);
	unsigned char rgba[4] = { };
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(viewport[0] + static_cast<int>(viewport[2]*fraction), viewport[1] + viewport[3]/2, 1, 1,
		GL_RGBA, GL_UNSIGNED_BYTE, rgba);
	return Pixel{ rgba[0], rgba[1], rgba[2] };
}

void expect_pixel(float fraction, Pixel expected)
{
	const Pixel got = pixel_at(fraction);
	// Half intensity rounds either way on the way to bytes.
	EXPECT_NEAR(got.r, expected.r, 1) << "at " << fraction;
	EXPECT_NEAR(got.g, expected.g, 1) << "at " << fraction;
	EXPECT_NEAR(got.b, expected.b, 1) << "at " << fraction;
}

TEST_F(FontGLTest, DrawStringShowsTheGlyphsAndRestoresUnitZero)
{
	GL::Font font;
	Vyn::IO::File file(VYN_TEST_DATA_DIR "/font_test.font");
	Vyn::DataFile::Parser parser(file, "font_test.font");
	GL::Font::Loader loader(font);
	loader.load(parser);

	GL::Texture2D other;
	other.bind();
	GL::MatrixStack::legacy_projection().set_top(GL::Matrix::ortho(0, 2, 0, 1, -1, 1));
	GL::MatrixStack::legacy_modelview().set_top(GL::Matrix());
	GL::Testing::clear_to_black();

	// A covers x 0..1 and B, kerned 0.25 to the left, x 1..2; the colour
	// modulates the texels.
	Vyn::StringCodec::Utf8::Decoder decoder;
	font.draw_string("AB", decoder, GL::Color(1.0f, 0.5f, 1.0f));
	GL::MatrixStack::legacy_projection().set_top(GL::Matrix());
	expect_pixel(0.25f, { 255, 128, 255 });
	expect_pixel(0.55f, { 0, 128, 0 });
	expect_pixel(0.95f, { 0, 128, 0 });
	EXPECT_EQ(GL::Texture::current(0), &other);
	Vyn::Test::expect_no_gl_error("draw_string");
}

} // namespace
