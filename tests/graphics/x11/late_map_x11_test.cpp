// A window that the server maps only after show stopped waiting for it.
#include <string>
#include <vector>

#include "tests/graphics/x11/x_server_test.h"

// After the tests' headers, whose names Xlib's macros would change.
#include <dlfcn.h>
#include <X11/Xlib.h>

namespace {

// While set, the engine's wait for a window's MapNotify does not see it, as
// when the server answers later than the wait lasts.
bool map_seen_late = false;

} // namespace

// Xlib's own, interposed.
extern "C" Bool XCheckTypedWindowEvent(::Display* display, ::Window window, int type, XEvent* event)
{
	using Check = Bool (*)(::Display*, ::Window, int, XEvent*);
	static const auto check = reinterpret_cast<Check>(dlsym(RTLD_NEXT, "XCheckTypedWindowEvent"));
	if(map_seen_late && type==MapNotify)
		return False;
	return check(display, window, type, event);
}

using LateMapX11Test = Vyn::Test::XServerTest;

TEST_F(LateMapX11Test, TheWindowTakesTheFocusWhenItIsMapped)
{
	Vyn::Graphics::Display display;
	std::vector<std::string> signals;
	display.signal_got_focus.connect([&] { signals.push_back("got"); });
	Vyn::Graphics::Window window(display, 320, 200);
	map_seen_late = true;
	window.show();
	map_seen_late = false;
	// The map, then the focus it brings.
	settle(display);
	settle(display);
	EXPECT_EQ(signals, std::vector<std::string>{"got"});
	EXPECT_TRUE(client->is_viewable(id_of(window)));
}
