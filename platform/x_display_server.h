// The display server on Xlib, XRandR and Xkb; GLX only picks the windows' visual.
#pragma once

#include <bitset>
#include <deque>
#include <map>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <GL/glx.h>

#include "platform/display_server.h"

namespace Vyn::Platform {

// One connection to the X server that DISPLAY names. X events become the
// messages of native_messages.h; protocol errors become exceptions.
class XDisplayServer final: public DisplayServer
{
public:
	// Throws std::runtime_error "Couldn't open display".
	XDisplayServer();
	~XDisplayServer() override;

	std::vector<MonitorInfo> list_monitors() override;
	bool set_mode(const std::string& device, unsigned width, unsigned height, unsigned rate) override;

	bool next_message(NativeMessage& message) override;
	void default_message(const NativeMessage& message) override;

	WindowHandle create_window(const WindowStyle& style, const WindowFrame& frame, std::string& error) override;
	void destroy_window(WindowHandle window) override;
	void show_window(WindowHandle window) override;
	void hide_window(WindowHandle window) override;
	void set_window_style(WindowHandle window, const WindowStyle& style) override;
	void place_window(WindowHandle window, const WindowFrame& frame) override;
	void set_window_title(WindowHandle window, const std::string& title) override;
	void hide_cursor(WindowHandle window) override;
	UpdateRect take_update_rect(WindowHandle window) override;
	bool has_touch_support() const override { return false; }

	// What a GL context on one of the windows needs: the connection, the
	// screen and the framebuffer configuration whose visual every window was
	// created with (RGBA8, depth 24, stencil 8, double-buffered; null when the
	// server offers none, and the windows then have the screen's default
	// visual). A window's X id is its WindowHandle.
	::Display* connection() const { return display; }
	int screen_number() const { return screen; }
	GLXFBConfig window_fb_config() const { return fb_config; }

	// The X server behind a display's interface; throws std::logic_error
	// "XDisplayServer::of" for another kind of server.
	static XDisplayServer& of(DisplayServer& server);

private:
	struct WindowRecord
	{
		WindowStyle style;
		Colormap colormap = 0;
		unsigned width = 0;
		unsigned height = 0;
		// The position and size last reported, to report only changes.
		bool reported = false;
		int reported_x = 0;
		int reported_y = 0;
		unsigned reported_width = 0;
		unsigned reported_height = 0;
		bool damaged = false;
		UpdateRect damage;
		bool cursor_hidden = false;
		std::bitset<256> keys_down;
		// Shown, but mapped after show stopped waiting: the focus comes with the map.
		bool focus_on_map = false;
	};

	void choose_visual();
	bool screen_size_for(XRRScreenResources& resources, const XRRCrtcInfo& crtc, RRCrtc crtc_id,
		const XRRModeInfo& mode, unsigned& width, unsigned& height);
	bool switch_crtc(XRRScreenResources* resources, RRCrtc crtc_id, const XRRCrtcInfo& crtc,
		const XRRModeInfo& mode, unsigned screen_width, unsigned screen_height);
	WindowRecord& record(WindowHandle window);
	void write_style(::Window window, const WindowRecord& record);
	void write_size_hints(::Window window, const WindowRecord& record, const WindowFrame* frame);
	void write_title(::Window window, const std::string& title);
	void take_focus(::Window window);
	void post(::Window window, unsigned msg, unsigned long wparam, long lparam);
	void translate(XEvent& event);
	void translate_key(::Window window, WindowRecord& record, XKeyEvent& key);
	void translate_button(::Window window, const XButtonEvent& button);
	void translate_configure(::Window window, WindowRecord& record, const XConfigureEvent& configure);
	void add_damage(WindowRecord& record, const XExposeEvent& expose);
	KeySym lookup_keysym(const XKeyEvent& key) const;

	::Display* display = nullptr;
	int screen = 0;
	::Window root = 0;
	Visual* visual = nullptr;
	int depth = 0;
	GLXFBConfig fb_config = nullptr;
	bool has_randr = false;
	unsigned numlock_mask = 0;
	unsigned original_width = 0;
	unsigned original_height = 0;
	Cursor blank_cursor = 0;
	Atom wm_protocols = 0;
	Atom wm_delete_window = 0;
	Atom motif_wm_hints = 0;
	Atom net_wm_state = 0;
	Atom net_wm_state_fullscreen = 0;
	Atom net_wm_name = 0;
	Atom utf8_string = 0;
	std::map<::Window, WindowRecord> windows;
	std::deque<NativeMessage> messages;
};

} // namespace Vyn::Platform
