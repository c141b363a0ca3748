// The keyboard: a window's key messages as engine key codes and characters.
#pragma once

#include <string>

#include <sigc++/sigc++.h>

#include "graphics/window.h"
#include "input/device.h"

namespace Vyn::Input {

// 256 buttons, one per engine key code; keys without a code arrive as 0.
// Follows the window's input events from construction to destruction and
// must not outlive it.
class Keyboard: public Device, public sigc::trackable
{
public:
	// A typed character, as the window received it (one byte).
	InputSignal<unsigned> signal_character;

private:
	Graphics::Window& window;

public:
	explicit Keyboard(Graphics::Window& window);

	// "None" for 0, else the system's name of the key ("Escape"), or
	// "Button %d" when it has none.
	std::string get_button_name(unsigned key) const override;

private:
	void input_event(const Graphics::Window::Event& event);
};

} // namespace Vyn::Input
