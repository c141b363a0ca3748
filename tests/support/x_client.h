// A second X client on a test's server: looks at the program's windows and
// acts on them as a user or another program would.
#pragma once

#include <string>
#include <vector>

namespace Vyn::Platform { class DisplayServer; }

namespace Vyn::Test {

using XWindowId = unsigned long;

class XClient
{
public:
	struct Geometry
	{
		int x = 0;
		int y = 0;
		unsigned width = 0;
		unsigned height = 0;
	};

	// Throws std::runtime_error when the display cannot be opened.
	explicit XClient(const std::string& display_name);
	~XClient();
	XClient(const XClient&) = delete;
	XClient& operator=(const XClient&) = delete;

	// The children of the root window, bottom first.
	std::vector<XWindowId> top_level_windows();
	std::vector<XWindowId> children(XWindowId window);
	// WM_NAME.
	std::string name(XWindowId window);
	// The name and class of WM_CLASS, joined by '/'.
	std::string wm_class(XWindowId window);
	bool is_viewable(XWindowId window);
	// Position on the root window and size.
	Geometry geometry(XWindowId window);
	// The first top-level window with that name to be shown within the time;
	// 0 when none was.
	XWindowId wait_for_window(const std::string& name, int timeout_ms);

	// Sends a key press or release of the KeySym's key with XSendEvent.
	void send_key(XWindowId window, unsigned long keysym, bool press);
	// Sends a press and release of the left mouse button over the window.
	void click(XWindowId window);
	// Asks the window to close, as a window manager does (WM_DELETE_WINDOW).
	void send_close(XWindowId window);
	void move_resize(XWindowId window, int x, int y, unsigned width, unsigned height);
	// Gives the focus to the window; 0 gives it to nobody.
	void set_focus(XWindowId window);
	// Adds a mode of that size at 60 Hz to the first output (XRandR).
	void add_mode(unsigned width, unsigned height);
	// The size of the first output's CRTC.
	Geometry crtc_geometry();
	// The size of the screen (the root window).
	Geometry screen_geometry();
	// Waits until the server has handled every request of this client;
	// throws std::runtime_error for a protocol error of one of them.
	void sync();

private:
	void* display;
};

// Waits until the X server has handled every request of the display's own
// connection, so that the events of what happened before are waiting for it.
void sync_display_server(Platform::DisplayServer& server);

} // namespace Vyn::Test
