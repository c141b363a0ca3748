/*
 * Draws the screen shown before going fullscreen. Three text lines are built in the constructor;
 * only the first is rewritten later, by update, and only when the number changes. render clears
 * the window, binds alpha blending and draws the lines through a renderer on an orthographic
 * camera, stepping down one line spacing between lines. Blending is unbound again even when
 * drawing throws.
 */
#include "demoscene/countdown_screen.h"

#include "demoscene/resources.h"
#include "gl/blend.h"
#include "gl/framebuffer.h"
#include "gl/renderer.h"
#include "gl/tag.h"
#include "strings/codec/utf8.h"
#include "strings/format.h"

namespace Vyn::DemoScene {

namespace {

// GL_COLOR_BUFFER_BIT, kept here so that no GL header is needed.
constexpr unsigned color_buffer_bit = 0x00004000;
constexpr float line_spacing = 1.2f;
// Text units are scaled by this, so the 1.2 spacing becomes 1.2 × 48 view units.
constexpr float text_scale = 48.0f;

void set_utf8_text(GL::Text& text, const std::string& str)
{
	StringCodec::Utf8::Decoder decoder(StringCodec::ERRORS_THROW);
	text.set_text(str, decoder);
}

}

// The texts are built from font and text_technique, which are set first in this list.
CountdownScreen::CountdownScreen(const Resources& resources):
	font(&resources.get_ui_font()),
	text_technique(&resources.get_ui_text_technique()),
	countdown_text(*font, text_technique),
	enter_text(*font, text_technique),
	escape_text(*font, text_technique)
{
	countdown_text.set_alignment(GL::Text::ALIGN_CENTER, GL::Text::ALIGN_BASELINE);
	enter_text.set_alignment(GL::Text::ALIGN_CENTER, GL::Text::ALIGN_BASELINE);
	set_utf8_text(enter_text, "Press ENTER now to remain windowed");
	escape_text.set_alignment(GL::Text::ALIGN_CENTER, GL::Text::ALIGN_BASELINE);
	set_utf8_text(escape_text, "Press ESC at any time to exit");
	camera.set_orthographic(1920, 1080);
	camera.set_depth_clip(-1, 1);
}

void CountdownScreen::update(int seconds)
{
	// shown_seconds starts at 0, so a first call with 0 returns here and the line stays empty.
	if(seconds==shown_seconds)
		return;
	set_utf8_text(countdown_text, format("Going fullscreen in %d...", seconds));
	shown_seconds = seconds;
}

void CountdownScreen::render()
{
	GL::Framebuffer::system().clear(color_buffer_bit);
	GL::Blend::alpha().bind();
	try
	{
		GL::Renderer renderer(&camera);
		// The first line sits one spacing above the origin; each next_line adds to the transform,
		// putting the second line on the origin and the third one spacing below.
		renderer.transform(GL::Matrix::scaling(GL::Matrix::Vector3(text_scale, text_scale, text_scale))
			*GL::Matrix::translation(GL::Matrix::Vector3(0, line_spacing, 0)));
		countdown_text.render(renderer, GL::Tag());
		const GL::Matrix next_line = GL::Matrix::translation(GL::Matrix::Vector3(0, -line_spacing, 0));
		renderer.transform(next_line);
		enter_text.render(renderer, GL::Tag());
		renderer.transform(next_line);
		escape_text.render(renderer, GL::Tag());
		renderer.end();
	}
	catch(...)
	{
		GL::Blend::unbind();
		throw;
	}
	GL::Blend::unbind();
}

} // namespace Vyn::DemoScene
