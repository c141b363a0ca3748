// Windows and the keyboard on a private X server, driven by a second client.
#include "graphics/window.h"

#include <memory>
#include <string>
#include <vector>

#include "core/application.h"
#include "core/system_error.h"
#include "input/keyboard.h"
#include "tests/graphics/x11/x_server_test.h"

namespace {

using Vyn::Graphics::Display;
using Vyn::Graphics::Window;
using Vyn::Graphics::WindowOptions;
using WindowX11Test = Vyn::Test::XServerTest;
using Strings = std::vector<std::string>;

// KeySyms.
constexpr unsigned long key_escape = 0xff1b;
constexpr unsigned long key_return = 0xff0d;
constexpr unsigned long key_shift_r = 0xffe2;
constexpr unsigned long key_a = 0x61;

// Constructing an Application sets the name that windows made afterwards take as their title, as
// the "demo" check shows.
class Named: public Vyn::Application
{
public:
	explicit Named(const std::string& name): Application(name) { }
};

} // namespace

TEST_F(WindowX11Test, HiddenUntilShownWithTitleAndClass)
{
	Display display;
	Window window(display, 640, 480);
	const Vyn::Test::XWindowId id = id_of(window);
	// sync brings the second client up to date with the server before it looks.
	client->sync();
	EXPECT_FALSE(client->is_viewable(id));
	// With no application name the title falls back to Window, and the class is vyngui/vyngui.
	EXPECT_EQ(client->name(id), "Window");
	EXPECT_EQ(client->wm_class(id), "vyngui/vyngui");
	window.show();
	// No sync is needed after show, unlike after hide: the window is already viewable when show
	// returns.
	EXPECT_TRUE(client->is_viewable(id));
	window.hide();
	client->sync();
	EXPECT_FALSE(client->is_viewable(id));

	Named named("demo");
	Window titled(display, 320, 200);
	client->sync();
	EXPECT_EQ(client->name(id_of(titled)), "demo");
	// Gives the later tests their empty name back (there is no program path).
	Named unnamed("");
}

TEST_F(WindowX11Test, ConfigureNotifyReachesTheSignalsAndOptions)
{
	Display display;
	Window window(display, 640, 480);
	window.show();
	// This settle drains the events of showing, so the signals connected after it see only the
	// move_resize.
	settle(display);
	Strings events;
	window.signal_move.connect([&](int x, int y) { events.push_back("move "+std::to_string(x)+","+std::to_string(y)); });
	window.signal_resize.connect([&](unsigned w, unsigned h) {
		events.push_back("resize "+std::to_string(w)+"x"+std::to_string(h));
	});
	client->move_resize(id_of(window), 100, 50, 300, 200);
	settle(display);
	// One ConfigureNotify gives move before resize, and both the options and the size follow it.
	EXPECT_EQ(events, (Strings{"move 100,50", "resize 300x200"}));
	EXPECT_EQ(window.get_options().x, 100);
	EXPECT_EQ(window.get_options().y, 50);
	EXPECT_EQ(window.get_width(), 300u);
	EXPECT_EQ(window.get_height(), 200u);
}

TEST_F(WindowX11Test, FullscreenAtTheScreenSizeSitsAtTheOrigin)
{
	Display display;
	WindowOptions options;
	// user_position is set so the window keeps the requested 100,100.
	options.user_position = true;
	options.x = 100;
	options.y = 100;
	Window window(display, options);
	window.show();
	settle(display);
	EXPECT_EQ(client->geometry(id_of(window)).x, 100);

	options.fullscreen = true;
	options.width = 1280;
	options.height = 1024;
	// Fullscreen at exactly the screen size puts the window at 0,0 whatever x and y were, and it
	// stays viewable.
	window.reconfigure(options);
	settle(display);
	EXPECT_EQ(window.get_options().x, 0);
	EXPECT_EQ(window.get_options().y, 0);
	EXPECT_EQ(window.get_width(), 1280u);
	const Vyn::Test::XClient::Geometry geometry = client->geometry(id_of(window));
	EXPECT_EQ(geometry.x, 0);
	EXPECT_EQ(geometry.y, 0);
	EXPECT_EQ(geometry.width, 1280u);
	EXPECT_EQ(geometry.height, 1024u);
	EXPECT_TRUE(client->is_viewable(id_of(window)));

	options.width = 1024;
	options.height = 768;
	// 1024x768 is not a mode of this server, so a fullscreen reconfigure to it throws like
	// set_mode does.
	EXPECT_THROW(window.reconfigure(options), Vyn::Graphics::unsupported_video_mode);
}

TEST_F(WindowX11Test, FocusSignals)
{
	Display display;
	Strings signals;
	display.signal_got_focus.connect([&] { signals.push_back("got"); });
	display.signal_lost_focus.connect([&] { signals.push_back("lost"); });
	Window first(display, 320, 200);
	Window second(display, 320, 200);
	Strings window_signals;
	second.signal_got_focus.connect([&] { window_signals.push_back("second got"); });
	second.signal_lost_focus.connect([&] { window_signals.push_back("second lost"); });

	first.show();
	settle(display);
	// The display-level signal fires once when the first window gets the focus.
	EXPECT_EQ(signals, Strings{"got"});
	// The focus passes from one window to the other within one tick.
	second.show();
	settle(display);
	EXPECT_EQ(signals, Strings{"got"});
	// Focus 0 takes the focus from every window: one lost on the display, and a lost on the second
	// window, which had it.
	client->set_focus(0);
	settle(display);
	EXPECT_EQ(signals, (Strings{"got", "lost"}));
	EXPECT_EQ(window_signals, (Strings{"second got", "second lost"}));
}

TEST_F(WindowX11Test, KeysSentByAnotherClientArriveAsEngineCodes)
{
	Display display;
	Window window(display, 640, 480);
	Vyn::Input::Keyboard keyboard(window);
	// Engine key codes are not KeySyms: Escape is 27 here.
	EXPECT_EQ(keyboard.get_button_name(27), "Escape");
	Strings events;
	keyboard.signal_button_press.connect([&](unsigned key) {
		events.push_back("press "+std::to_string(key));
		return false;
	});
	keyboard.signal_button_release.connect([&](unsigned key) {
		events.push_back("release "+std::to_string(key));
		return false;
	});
	keyboard.signal_character.connect([&](unsigned character) {
		events.push_back("character "+std::to_string(character));
		return false;
	});
	window.show();
	const Vyn::Test::XWindowId id = id_of(window);
	// Each key is pressed and released before the next, and all of them are read in one settle.
	for(unsigned long key: {key_escape, key_a, key_shift_r, key_return})
	{
		client->send_key(id, key, true);
		client->send_key(id, key, false);
	}
	settle(display);
	// Worked mapping: Escape is code 27 and character 27, a is code 65 but character 97, right
	// Shift is 193 with no character, Return is code 10 with character 13.
	EXPECT_EQ(events, (Strings{"press 27", "character 27", "release 27", "press 65", "character 97", "release 65",
		"press 193", "release 193", "press 10", "character 13", "release 10"}));
}

TEST_F(WindowX11Test, CloseButtonAndExposure)
{
	Display display;
	Window window(display, 640, 480);
	Strings events;
	window.signal_close.connect([&] { events.push_back("close"); });
	window.signal_expose.connect([&](int x, int y, unsigned w, unsigned h, const Window::Event&) {
		events.push_back("expose "+std::to_string(x)+","+std::to_string(y)+" "+std::to_string(w)+"x"+std::to_string(h));
	});
	window.show();
	// This settle delivers the whole-window expose before the close request is sent.
	settle(display);
	client->send_close(id_of(window));
	settle(display);
	EXPECT_EQ(events, (Strings{"expose 0,0 640x480", "close"}));
	// A close request only emits signal_close; the window stays mapped.
	EXPECT_TRUE(client->is_viewable(id_of(window)));
}

TEST_F(WindowX11Test, EventsOfADestroyedWindowAreDropped)
{
	Display display;
	auto window = std::make_unique<Window>(display, 640, 480);
	Window other(display, 320, 200);
	bool other_closed = false;
	other.signal_close.connect([&] { other_closed = true; });
	window->show();
	const Vyn::Test::XWindowId id = id_of(*window);
	// A key and a close for the window, plus a close for other, are delivered by the first settle
	// while the window still exists.
	client->send_key(id, key_escape, true);
	client->send_close(id);
	client->send_close(id_of(other));
	settle(display);
	// These arrive after the settle but are read only by the tick after window.reset, so they are
	// for a window that no longer exists.
	client->send_close(id);
	client->move_resize(id, 10, 10, 100, 100);
	client->send_close(id_of(other));
	client->sync();
	Vyn::Test::sync_display_server(*display.get_private().server);
	window.reset();
	// Cleared so the tick below must deliver other's second close, showing that events after the
	// dropped ones still arrive.
	other_closed = false;
	display.tick();
	EXPECT_TRUE(other_closed);
	// The destroyed window is gone from the server as well.
	for(Vyn::Test::XWindowId left: client->top_level_windows())
		EXPECT_NE(left, id);
}

TEST_F(WindowX11Test, ProtocolErrorsBecomeExceptions)
{
	Display display;
	try
	{
		// Width 0 is a BadValue on the server, which comes back as a system_error naming
		// CreateWindowEx; the display stays usable after it.
		Window window(display, 0, 480);
		ADD_FAILURE() << "no exception";
	}
	catch(const Vyn::system_error& error)
	{
		EXPECT_STREQ(error.what(), "CreateWindowEx: BadValue (integer parameter out of range for operation)");
	}
	Window window(display, 640, 480);
	window.show();
	settle(display);
	EXPECT_TRUE(client->is_viewable(id_of(window)));
}
