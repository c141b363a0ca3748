// A top-level window on a display, windowed or fullscreen, reporting its messages as signals.
#pragma once

#include <memory>
#include <string>

#include <sigc++/sigc++.h>

#include "core/non_copyable.h"

namespace Vyn::Graphics {

class Display;
struct Monitor;

struct WindowOptions
{
	// Position of the window's outer frame on the desktop.
	int x = 0;
	int y = 0;
	// Place the window at x, y when it is made and when a windowed window is
	// restyled; otherwise the system chooses.
	bool user_position = false;
	// Size of the client area.
	unsigned width = 640;
	unsigned height = 480;
	// A borderless window covering a monitor switched to a matching mode.
	bool fullscreen = false;
	// Null means the primary monitor.
	const Monitor* fullscreen_monitor = nullptr;
	// Passed to Display::set_mode, where it has no effect.
	bool fullscreen_exclusive = true;
	// A windowed window with a sizing frame.
	bool resizable = false;
};

// Created hidden. Its messages arrive from Display::tick, and the signals
// fire from there. Must not outlive its display. Main thread only.
class Window: private NonCopyable
{
public:
	// A native message as received.
	struct Event
	{
		unsigned msg = 0;
		unsigned long wparam = 0;
		long lparam = 0;
		long extra = 0;
	};

	struct Private;

	// Every keyboard, mouse, wheel and touch message.
	sigc::signal<void(const Event&)> signal_input_event;
	sigc::signal<void()> signal_got_focus;
	sigc::signal<void()> signal_lost_focus;
	sigc::signal<void(int, int)> signal_move;
	sigc::signal<void(unsigned, unsigned)> signal_resize;
	// x, y, width and height of the area to paint, and the message.
	sigc::signal<void(int, int, unsigned, unsigned, const Event&)> signal_expose;
	// The window's close button; the window stays.
	sigc::signal<void()> signal_close;

private:
	Display& display;
	WindowOptions options;
	bool visible = false;
	bool keyboard_autorepeat = true;
	bool touch_input = false;
	std::unique_ptr<Private> priv;

public:
	// Both throw system_error "CreateWindowEx: <server's text>" when the
	// window cannot be made. The title is the application name, or "Window".
	Window(Display& display, unsigned width, unsigned height, bool fullscreen = false);
	Window(Display& display, const WindowOptions& options);
	// Destroys the native window; messages still waiting for it are dropped.
	// A visible fullscreen window restores the desktop modes.
	virtual ~Window();

	// Applies new options: the video mode follows the fullscreen flag of a
	// visible window, the style changes only with that flag, and the window
	// is moved and sized. Throws what set_mode and restore_mode throw.
	void reconfigure(const WindowOptions& options);
	void set_title(const std::string& title);
	// Fullscreen, also switches the monitor to the window's size: throws
	// std::logic_error "no desktop mode" or unsupported_video_mode (the
	// window is then shown all the same).
	void show();
	// Fullscreen, also restores the desktop modes.
	void hide();
	// Whether the mouse cursor shows over the client area.
	void show_cursor(bool visible);
	// Does nothing on this platform.
	void warp_pointer(int x, int y);
	// Stored only.
	void set_keyboard_autorepeat(bool autorepeat);
	// Throws std::runtime_error "no touch support" (the flag stays cleared)
	// when the system has none.
	void set_touch_input(bool touch);

	virtual unsigned get_width() const { return options.width; }
	virtual unsigned get_height() const { return options.height; }
	Display& get_display() const { return display; }
	const WindowOptions& get_options() const { return options; }
	bool is_visible() const { return visible; }
	bool get_touch_input() const { return touch_input; }

	// Handles one native message; true when handled. Called by the display.
	bool event(const Event& event);

	// The native part, for the display and the GL context.
	const Private& get_private() const { return *priv; }

private:
	void platform_init();
	void set_fullscreen_mode();
	void apply_style(bool style_changes);
};

} // namespace Vyn::Graphics
