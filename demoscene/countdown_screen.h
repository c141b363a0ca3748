// The screen shown before the demo goes fullscreen: the seconds left and the
// keys that keep the window or exit.
#pragma once

#include "core/non_copyable.h"
#include "gl/camera.h"
#include "gl/text.h"

namespace Vyn {

namespace GL {
class Font;
class Technique;
}

namespace DemoScene {

class Resources;

/* Three lines centred in a 1920 × 1080 view stretched over the window, their
baselines 57.6 apart.  The font and technique are the resources' and must
outlive the screen. */
class CountdownScreen: private NonCopyable
{
private:
	const GL::Font* font;
	const GL::Technique* text_technique;
	GL::Text countdown_text;
	int shown_seconds = 0;
	GL::Text enter_text;
	GL::Text escape_text;
	GL::Camera camera;

public:
	// Throws the resources' "no ui font" or "no ui text technique".
	explicit CountdownScreen(const Resources& resources);

	// The first line stays empty until the first call; it is rebuilt only
	// when the number changes.
	void update(int seconds);
	// The number the first line shows; 0 before the first update.
	int get_shown_seconds() const { return shown_seconds; }
	// Into the window's framebuffer, clearing its colour (not its depth) first.
	void render();
};

} // namespace DemoScene
} // namespace Vyn
