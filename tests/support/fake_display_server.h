// A window system in memory for display, window and keyboard tests: given
// monitors, queued messages, and a printed log of every call made to it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/display_server.h"

namespace Vyn::Test {

// Every override either appends a line to log or serves fields the test set; no real window system
// is touched.
class FakeDisplayServer: public Platform::DisplayServer
{
public:
	std::vector<Platform::MonitorInfo> monitors;
	// Served from the front by next_message; queue() appends at the back, so messages arrive in
	// the order queued.
	std::deque<Platform::NativeMessage> messages;
	// One line per call: "set_mode DP-1 1920x1080@60", "create 1 640x480",
	// "show 1", "style 1 fullscreen", "place 1 0,0 1280x1024", "default 1 0x20"...
	std::vector<std::string> log;
	// Refuse every mode change.
	bool refuse_modes = false;
	// The error of the next create_window; empty lets it succeed.
	std::string create_error;
	// Returned unchanged for every window by take_update_rect.
	Platform::UpdateRect update_rect;
	bool touch = false;

	std::vector<Platform::MonitorInfo> list_monitors() override { return monitors; }

	bool set_mode(const std::string& device, unsigned width, unsigned height, unsigned rate) override
	{
		// Logged even when refuse_modes is set, so a test sees the refused attempt.
		log.push_back("set_mode "+device+" "+size(width, height)+"@"+std::to_string(rate));
		return !refuse_modes;
	}

	bool next_message(Platform::NativeMessage& message) override
	{
		// Returning false once the queue is empty lets a message loop stop.
		if(messages.empty())
			return false;
		message = messages.front();
		messages.pop_front();
		return true;
	}

	void default_message(const Platform::NativeMessage& message) override
	{
		log.push_back("default "+std::to_string(message.window)+" "+hex(message.msg));
	}

	Platform::WindowHandle create_window(const Platform::WindowStyle& style, const Platform::WindowFrame& frame,
		std::string& error) override
	{
		// A failing create logs nothing and uses up no handle. create_error stays set, so every
		// later create fails too.
		if(!create_error.empty())
		{
			error = create_error;
			return 0;
		}
		// Handles count up from 1 and are never reused by one fake, leaving 0 to mean failure.
		const Platform::WindowHandle window = ++last_window;
		log.push_back("create "+std::to_string(window)+" "+style_text(style)+" "+frame_text(frame));
		return window;
	}

	void destroy_window(Platform::WindowHandle window) override { record("destroy", window); }
	void show_window(Platform::WindowHandle window) override { record("show", window); }
	void hide_window(Platform::WindowHandle window) override { record("hide", window); }

	void set_window_style(Platform::WindowHandle window, const Platform::WindowStyle& style) override
	{
		log.push_back("style "+std::to_string(window)+" "+style_text(style));
	}

	void place_window(Platform::WindowHandle window, const Platform::WindowFrame& frame) override
	{
		log.push_back("place "+std::to_string(window)+" "+frame_text(frame));
	}

	void set_window_title(Platform::WindowHandle window, const std::string& title) override
	{
		log.push_back("title "+std::to_string(window)+" "+title);
	}

	void hide_cursor(Platform::WindowHandle window) override { record("hide_cursor", window); }
	Platform::UpdateRect take_update_rect(Platform::WindowHandle) override { return update_rect; }
	bool has_touch_support() const override { return touch; }

	void queue(Platform::WindowHandle window, unsigned msg, unsigned long wparam = 0, long lparam = 0)
	{
		messages.push_back({window, msg, wparam, lparam, 0});
	}

	// The log so far, emptied.
	std::vector<std::string> take_log()
	{
		std::vector<std::string> taken;
		// Swapping leaves log empty for the next phase of a test.
		taken.swap(log);
		return taken;
	}

private:
	static std::string size(unsigned width, unsigned height)
	{
		return std::to_string(width)+"x"+std::to_string(height);
	}

	static std::string hex(unsigned value)
	{
		static const char digits[] = "0123456789abcdef";
		std::string text;
		// Digits are taken from the low end and inserted at the front. The do-while writes "0x0"
		// for zero, and 32 gives "0x20".
		do
			text.insert(text.begin(), digits[value%16]);
		while(value /= 16);
		return "0x"+text;
	}

	static std::string style_text(const Platform::WindowStyle& style)
	{
		// fullscreen wins over resizable.
		return style.fullscreen ? "fullscreen" : style.resizable ? "resizable" : "fixed";
	}

	static std::string frame_text(const Platform::WindowFrame& frame)
	{
		// The position is written only when frame.move is set: "0,0 1280x1024" against "640x480".
		std::string position = frame.move ? std::to_string(frame.x)+","+std::to_string(frame.y)+" " : "";
		return position+size(frame.width, frame.height);
	}

	void record(const std::string& call, Platform::WindowHandle window)
	{
		log.push_back(call+" "+std::to_string(window));
	}

	Platform::WindowHandle last_window = 0;
};

// A monitor of the given modes whose desktop mode is the one at current.
inline Platform::MonitorInfo fake_monitor(const std::string& name, std::vector<Platform::DisplayModeInfo> modes,
	std::size_t current, bool primary = true)
{
	Platform::MonitorInfo monitor;
	monitor.name = name;
	// The name doubles as the device, the string that set_mode logs.
	monitor.device = name;
	monitor.primary = primary;
	monitor.modes = std::move(modes);
	// An out-of-range current leaves has_current false, a monitor with no desktop mode.
	if(current<monitor.modes.size())
	{
		monitor.has_current = true;
		monitor.current = monitor.modes[current];
	}
	return monitor;
}

} // namespace Vyn::Test
