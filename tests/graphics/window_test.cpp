// Window messages, presentation and mode switches on an injected window system.
#include "graphics/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/application.h"
#include "core/system_error.h"
#include "graphics/display.h"
#include "platform/native_messages.h"
#include "tests/support/fake_display_server.h"

namespace {

using Vyn::Graphics::Display;
using Vyn::Graphics::Window;
using Vyn::Graphics::WindowOptions;
using Vyn::Test::FakeDisplayServer;
using Vyn::Test::fake_monitor;
using Strings = std::vector<std::string>;
using namespace Vyn::Platform;

// Packs two 16-bit words into an lparam, low first; masking keeps only 16 bits, so -20 travels as
// 0xFFEC and the window has to sign-extend it to report "move -20,30".
long pack(int low, int high)
{
	return static_cast<long>((static_cast<unsigned long>(high)&0xFFFF)<<16 | (static_cast<unsigned long>(low)&0xFFFF));
}

class WindowTest: public testing::Test
{
protected:
	WindowTest()
	{
		auto owned = std::make_unique<FakeDisplayServer>();
		server = owned.get();
		// The running index 0 makes 1920x1080 at 60 Hz the desktop mode that fullscreen windows
		// restore.
		server->monitors.push_back(fake_monitor("DP-1", {{1920, 1080, 60}, {1280, 1024, 60}, {640, 480, 60}}, 0));
		display = std::make_unique<Display>(std::move(owned));
	}

	// Every signal of the window, printed into events.
	void record_signals(Window& window)
	{
		window.signal_input_event.connect([this](const Window::Event& event) {
			events.push_back("input "+std::to_string(event.msg));
		});
		window.signal_got_focus.connect([this] { events.push_back("got focus"); });
		window.signal_lost_focus.connect([this] { events.push_back("lost focus"); });
		window.signal_move.connect([this](int x, int y) {
			events.push_back("move "+std::to_string(x)+","+std::to_string(y));
		});
		window.signal_resize.connect([this](unsigned width, unsigned height) {
			events.push_back("resize "+std::to_string(width)+"x"+std::to_string(height));
		});
		window.signal_expose.connect([this](int x, int y, unsigned width, unsigned height, const Window::Event& event) {
			events.push_back("expose "+std::to_string(x)+","+std::to_string(y)+" "+std::to_string(width)+"x"
				+std::to_string(height)+" "+std::to_string(event.msg));
		});
		window.signal_close.connect([this] { events.push_back("close"); });
	}

	FakeDisplayServer* server;
	std::unique_ptr<Display> display;
	Strings events;
};

} // namespace

TEST_F(WindowTest, MessageRows)
{
	Window window(*display, 640, 480);
	record_signals(window);
	// The rectangle is left, top, right, bottom: 10,20 to 110,220 is reported as 100x200 at 10,20.
	server->update_rect = {10, 20, 110, 220};
	const struct
	{
		const char* name;
		unsigned msg;
		long lparam;
		bool handled;
		Strings events;
	} cases[] = {
		{"move beyond the left edge", WM_MOVE, pack(-20, 30), true, {"move -20,30"}},
		{"size", WM_SIZE, pack(800, 600), true, {"resize 800x600"}},
		{"focus", WM_SETFOCUS, 0, true, {"got focus"}},
		{"focus lost", WM_KILLFOCUS, 0, true, {"lost focus"}},
		{"paint", WM_PAINT, 0, true, {"expose 10,20 100x200 15"}},
		{"close", WM_CLOSE, 0, true, {"close"}},
		{"key", WM_KEYDOWN, 0, true, {"input 256"}},
		{"key up", WM_KEYUP, 0, true, {"input 257"}},
		{"character", WM_CHAR, 0, true, {"input 258"}},
		{"mouse", WM_MOUSEMOVE, 0, true, {"input 512"}},
		{"left button", WM_LBUTTONDOWN, 0, true, {"input 513"}},
		{"left button up", WM_LBUTTONUP, 0, true, {"input 514"}},
		{"right button", WM_RBUTTONDOWN, 0, true, {"input 516"}},
		{"right button up", WM_RBUTTONUP, 0, true, {"input 517"}},
		{"middle button", WM_MBUTTONDOWN, 0, true, {"input 519"}},
		{"middle button up", WM_MBUTTONUP, 0, true, {"input 520"}},
		{"wheel", WM_MOUSEWHEEL, 0, true, {"input 522"}},
		{"touch", WM_TOUCH, 0, true, {"input 576"}},
		{"double click", WM_LBUTTONDBLCLK, 0, false, {}},
		{"system key", WM_SYSKEYDOWN, 0, false, {}},
		{"system character", WM_SYSCHAR, 0, false, {}},
		{"horizontal wheel", WM_MOUSEHWHEEL, 0, false, {}},
		{"cursor over the client area", WM_SETCURSOR, pack(HTCLIENT, WM_MOUSEMOVE), false, {}},
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.name);
		events.clear();
		// The returned flag says whether the window handled the message; unhandled rows emit no
		// signal.
		EXPECT_EQ(window.event({c.msg, 0, c.lparam, 0}), c.handled);
		EXPECT_EQ(events, c.events);
	}
	// Move and size messages also update the stored position and size.
	EXPECT_EQ(window.get_options().x, -20);
	EXPECT_EQ(window.get_options().y, 30);
	EXPECT_EQ(window.get_width(), 800u);
	EXPECT_EQ(window.get_height(), 600u);
	// Closing leaves the window to its owner.
	EXPECT_EQ(server->take_log(), Strings{"create 1 fixed 640x480"});
}

TEST_F(WindowTest, HiddenCursor)
{
	Window window(*display, 640, 480);
	server->take_log();
	window.show_cursor(false);
	EXPECT_EQ(server->take_log(), Strings{});
	// Over the caption the cursor message is left to the default handling; over the client area
	// the window hides the cursor and reports it handled.
	EXPECT_FALSE(window.event({WM_SETCURSOR, 1, pack(HTCAPTION, WM_MOUSEMOVE), 0}));
	EXPECT_TRUE(window.event({WM_SETCURSOR, 1, pack(HTCLIENT, WM_MOUSEMOVE), 0}));
	EXPECT_EQ(server->take_log(), Strings{"hide_cursor 1"});
	window.show_cursor(true);
	// Once the cursor is shown again, client-area cursor messages are no longer taken.
	EXPECT_FALSE(window.event({WM_SETCURSOR, 1, pack(HTCLIENT, WM_MOUSEMOVE), 0}));
	window.show_cursor(false);
	// Unlike the first call, this second show_cursor(false) logs a hide at once.
	EXPECT_EQ(server->take_log(), Strings{"hide_cursor 1"});
}

TEST_F(WindowTest, CreationAndTitle)
{
	{
		WindowOptions options;
		options.x = -5;
		options.y = 7;
		options.user_position = true;
		options.width = 1280;
		options.height = 720;
		options.resizable = true;
		// user_position puts -5,7 into the created window and resizable picks its style; a new
		// window starts hidden.
		Window window(*display, options);
		EXPECT_FALSE(window.is_visible());
		EXPECT_EQ(&window.get_display(), display.get());
	}
	{
		class Named: public Vyn::Application
		{
		public:
			explicit Named(const std::string& name): Application(name) { }
		};
		Named named("demo");
		// The last argument makes the window fullscreen, and the running application's name
		// becomes its title.
		Window window(*display, 320, 200, true);
		// Gives the later tests their empty name back (there is no program path).
		Named unnamed("");
	}
	// Ids come from the server in creation order, so the second window is 2.
	EXPECT_EQ(server->take_log(), (Strings{"create 1 resizable -5,7 1280x720", "destroy 1",
		"create 2 fullscreen 320x200", "title 2 demo", "destroy 2"}));

	// The server's creation error text comes back inside a system_error prefixed "CreateWindowEx:
	// ".
	server->create_error = "BadValue (integer parameter out of range for operation)";
	try
	{
		Window window(*display, 0, 480);
		ADD_FAILURE() << "no exception";
	}
	catch(const Vyn::system_error& error)
	{
		EXPECT_STREQ(error.what(), "CreateWindowEx: BadValue (integer parameter out of range for operation)");
	}
}

TEST_F(WindowTest, FullscreenSwitchesTheMonitor)
{
	Window window(*display, 1280, 1024, true);
	window.show();
	EXPECT_TRUE(window.is_visible());
	// Without a chosen monitor the fullscreen window takes the primary one.
	EXPECT_EQ(window.get_options().fullscreen_monitor, display->get_primary_monitor());
	window.hide();
	EXPECT_FALSE(window.is_visible());
	window.show();
	// Showing maps the window and then switches to its size at rate 0, as no rate was asked;
	// hiding restores the desktop mode, and showing again switches once more.
	EXPECT_EQ(server->take_log(), (Strings{"create 1 fullscreen 1280x1024", "show 1", "set_mode DP-1 1280x1024@0",
		"hide 1", "set_mode DP-1 1920x1080@60", "show 1", "set_mode DP-1 1280x1024@0"}));
	// A failed switch leaves the window shown.
	window.hide();
	EXPECT_FALSE(window.is_visible());
	server->refuse_modes = true;
	EXPECT_THROW(window.show(), Vyn::Graphics::unsupported_video_mode);
	// The window is mapped before the switch, so the throw comes after it is already visible.
	EXPECT_TRUE(window.is_visible());
}

TEST_F(WindowTest, QuarterTurnedMonitorSwapsTheRequest)
{
	for(int rotation: {1, 2, 3})
	{
		SCOPED_TRACE(rotation);
		auto owned = std::make_unique<FakeDisplayServer>();
		FakeDisplayServer* turned = owned.get();
		turned->monitors.push_back(fake_monitor("DP-1", {{1080, 1920, 60}, {1920, 1080, 60}}, 0));
		turned->monitors[0].rotation = rotation;
		// Each turn gets its own server and display; entry 2 of the log is the switch that follows
		// create and show.
		Display turned_display(std::move(owned));
		Window window(turned_display, 1920, 1080, true);
		window.show();
		const std::string expected = rotation==1 ? "set_mode DP-1 1920x1080@0" : "set_mode DP-1 1080x1920@0";
		EXPECT_EQ(turned->log.at(2), expected);
	}
}

TEST_F(WindowTest, Reconfigure)
{
	Window window(*display, 640, 480);
	window.show();
	server->take_log();

	SCOPED_TRACE("resizable alone keeps the style");
	WindowOptions options = window.get_options();
	options.resizable = true;
	options.width = 800;
	window.reconfigure(options);
	// With no style change the window is only placed at its new size.
	EXPECT_EQ(server->take_log(), Strings{"place 1 800x480"});

	SCOPED_TRACE("a visible window goes fullscreen: set, restore, set, placed at 0,0");
	options.fullscreen = true;
	options.width = 1280;
	options.height = 1024;
	// The switch comes first; hiding then restores the desktop mode, the style changes while
	// hidden, and showing switches again before the window is placed at 0,0.
	window.reconfigure(options);
	EXPECT_EQ(server->take_log(), (Strings{"set_mode DP-1 1280x1024@0", "hide 1", "set_mode DP-1 1920x1080@60",
		"style 1 fullscreen", "show 1", "set_mode DP-1 1280x1024@0", "place 1 0,0 1280x1024"}));

	SCOPED_TRACE("back to a window at its own position");
	options.fullscreen = false;
	options.user_position = true;
	options.x = 40;
	options.y = 50;
	// Leaving fullscreen restores the desktop mode before hiding, and the window comes back at its
	// own position 40,50.
	window.reconfigure(options);
	EXPECT_EQ(server->take_log(), (Strings{"set_mode DP-1 1920x1080@60", "hide 1", "style 1 resizable", "show 1",
		"place 1 40,50 1280x1024"}));

	SCOPED_TRACE("a hidden window changes style only");
	window.hide();
	options.fullscreen = true;
	// A hidden window gets no mode switch; hide is still sent though it is hidden already.
	window.reconfigure(options);
	EXPECT_EQ(server->take_log(), (Strings{"hide 1", "style 1 fullscreen", "place 1 0,0 1280x1024"}));
}

TEST_F(WindowTest, DestructionRestoresAndSwallowsFailures)
{
	{
		Window window(*display, 1280, 1024, true);
		window.show();
		server->take_log();
	}
	// Destroying a fullscreen window restores the desktop mode after the window is gone.
	EXPECT_EQ(server->take_log(), (Strings{"destroy 1", "set_mode DP-1 1920x1080@60"}));
	{
		Window window(*display, 1280, 1024, true);
		window.show();
		server->refuse_modes = true;
	}
	// With the server refusing, the destructor still tries the restore and lets no exception out
	// of the block.
	EXPECT_EQ(server->log.back(), "set_mode DP-1 1920x1080@60");
}

TEST_F(WindowTest, NoTouchSupport)
{
	Window window(*display, 640, 480);
	try
	{
		window.set_touch_input(true);
		ADD_FAILURE() << "no exception";
	}
	catch(const std::runtime_error& error)
	{
		// Without touch support on the server the request throws and the setting stays off.
		EXPECT_STREQ(error.what(), "no touch support");
	}
	EXPECT_FALSE(window.get_touch_input());
	// Once the server reports touch support the same request succeeds.
	server->touch = true;
	window.set_touch_input(true);
	EXPECT_TRUE(window.get_touch_input());
}
