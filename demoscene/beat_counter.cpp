/*
 * Renders the sequencer's beat position as centred text. Each beat call rebuilds the string, and
 * render draws it under the stored placement with the renderer's state pushed and popped around
 * it.
 */
#include "demoscene/beat_counter.h"

#include "demoscene/resources.h"
#include "gl/renderer.h"
#include "strings/codec/utf8.h"
#include "strings/format.h"

namespace Vyn::DemoScene {

namespace {

constexpr int beats_per_bar = 4;

// The technique is asked for first, so that its error wins.
const GL::Font& font_after_technique(const Resources& resources)
{
	resources.get_ui_text_technique();
	return resources.get_ui_font();
}

}

BeatCounter::BeatCounter(const Resources& resources):
	text(font_after_technique(resources), &resources.get_ui_text_technique())
{
	text.set_alignment(GL::Text::ALIGN_CENTER, GL::Text::ALIGN_BASELINE);
}

void BeatCounter::render(GL::Renderer& renderer, const GL::Tag& tag) const
{
	// The catch pops this state as well, so a throwing draw still leaves the renderer as it found
	// it.
	renderer.push_state();
	try
	{
		renderer.transform(placement);
		text.render(renderer, tag);
	}
	catch(...)
	{
		renderer.pop_state();
		throw;
	}
	renderer.pop_state();
}

void BeatCounter::beat(int b)
{
	StringCodec::Utf8::Decoder decoder(StringCodec::ERRORS_THROW);
	// Beat 9 shows "2 / 1": bar 9/4 is 2 and beat 9%4 is 1.
	text.set_text(format("%d / %d", b/beats_per_bar, b%beats_per_bar), decoder);
}

} // namespace Vyn::DemoScene
