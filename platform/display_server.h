// The window system behind a display: monitors and modes, windows, messages.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vyn::Platform {

// A window of the server; 0 is no window.
using WindowHandle = unsigned long;

struct DisplayModeInfo
{
	unsigned width = 0;
	unsigned height = 0;
	// Refresh rate in Hz; 0 when the server does not know it.
	float rate = 0;
};

struct MonitorInfo
{
	// What the monitor is called, for people.
	std::string name;
	// The name that mode changes address.
	std::string device;
	bool primary = false;
	// The desktop orientation: 1 normal, 2 and 3 the quarter turns.
	int rotation = 1;
	// In the server's order, possibly with repeats.
	std::vector<DisplayModeInfo> modes;
	bool has_current = false;
	DisplayModeInfo current;
};

// How a window is framed: a borderless fullscreen window, or a windowed one
// with or without a sizing frame.
struct WindowStyle
{
	bool fullscreen = false;
	bool resizable = false;
};

// Where a window goes and the size of its client area.
struct WindowFrame
{
	int x = 0;
	int y = 0;
	// Place the window at x, y; otherwise the server chooses the position of a
	// new window, and placing keeps the position.
	bool move = false;
	unsigned width = 0;
	unsigned height = 0;
};

// A window message: the identifier and parameters of native_messages.h.
struct NativeMessage
{
	WindowHandle window = 0;
	unsigned msg = 0;
	unsigned long wparam = 0;
	long lparam = 0;
	long extra = 0;
};

// A rectangle of a window's client area, right and bottom excluded.
struct UpdateRect
{
	int left = 0;
	int top = 0;
	int right = 0;
	int bottom = 0;
};

// The operations a display needs from its window system. Failures of the
// server that the caller cannot report in its own words throw
// std::runtime_error naming the failed request.
class DisplayServer
{
public:
	virtual ~DisplayServer() = default;

	// The monitors in the server's order.
	virtual std::vector<MonitorInfo> list_monitors() = 0;
	// Switches the named monitor to a mode of that size, at that rate
	// (truncated to whole Hz; 0 lets the server choose). False when refused.
	virtual bool set_mode(const std::string& device, unsigned width, unsigned height, unsigned rate) = 0;

	// Takes the next message of any window; false when none is waiting.
	virtual bool next_message(NativeMessage& message) = 0;
	// What the server does with a message that no window handled.
	virtual void default_message(const NativeMessage& message) = 0;

	// A new hidden window titled "Window"; 0 with the server's error text in
	// error when it cannot be made.
	virtual WindowHandle create_window(const WindowStyle& style, const WindowFrame& frame, std::string& error) = 0;
	// Destroys the window; messages still waiting for it are dropped.
	virtual void destroy_window(WindowHandle window) = 0;
	// Shows the window and gives it the input focus.
	virtual void show_window(WindowHandle window) = 0;
	virtual void hide_window(WindowHandle window) = 0;
	virtual void set_window_style(WindowHandle window, const WindowStyle& style) = 0;
	virtual void place_window(WindowHandle window, const WindowFrame& frame) = 0;
	virtual void set_window_title(WindowHandle window, const std::string& title) = 0;
	// Shows no cursor over the window until a message that no window handles
	// brings the default one back.
	virtual void hide_cursor(WindowHandle window) = 0;
	// The part of the window waiting to be painted; it counts as painted after.
	virtual UpdateRect take_update_rect(WindowHandle window) = 0;
	virtual bool has_touch_support() const = 0;
};

// The X display that DISPLAY names. Throws std::runtime_error
// "Couldn't open display" when it cannot be opened.
std::unique_ptr<DisplayServer> open_display_server();

} // namespace Vyn::Platform
