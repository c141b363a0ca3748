// Monitors, modes, mode switches and the message pump on an injected window system.
#include "graphics/display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "graphics/window.h"
#include "platform/native_messages.h"
#include "tests/support/fake_display_server.h"

namespace {

using Vyn::Graphics::Display;
using Vyn::Graphics::VideoMode;
using Vyn::Test::FakeDisplayServer;
using Vyn::Test::fake_monitor;
using Strings = std::vector<std::string>;

// The display with its fake server, which it owns.
struct FakeDisplay
{
	// Keeps a raw pointer to the server before ownership moves into the Display, so tests can
	// script and read it; the pointer stays valid only while display lives.
	explicit FakeDisplay(std::vector<Vyn::Platform::MonitorInfo> monitors)
	{
		auto owned = std::make_unique<FakeDisplayServer>();
		server = owned.get();
		server->monitors = std::move(monitors);
		display = std::make_unique<Display>(std::move(owned));
	}

	// Steps through the display's monitor list, so index follows enumeration order and must be
	// below the monitor count.
	const Vyn::Graphics::Monitor& monitor(unsigned index) const
	{
		return *std::next(display->get_monitors().begin(), index);
	}

	FakeDisplayServer* server;
	std::unique_ptr<Display> display;
};

// Monitor 0: 1920x1080 at 59, 60 and 144 Hz, running at 60 Hz. Monitor 1:
// 1920x1080 at 75 Hz.
FakeDisplay two_monitors()
{
	// The third argument picks the running mode from the list, 1 being the 60 Hz entry here;
	// HDMI-1 is passed false, so DP-1 is the primary monitor.
	return FakeDisplay({fake_monitor("DP-1", {{1920, 1080, 59}, {1920, 1080, 60}, {1920, 1080, 144}}, 1),
		fake_monitor("HDMI-1", {{1920, 1080, 75}}, 0, false)});
}

float rate_of(const VideoMode* mode)
{
	return mode ? mode->rate : -1;
}

} // namespace

TEST(DisplayTest, FindModeNearestRate)
{
	FakeDisplay fake = two_monitors();
	const Vyn::Graphics::Monitor* first = &fake.monitor(0);
	const Vyn::Graphics::Monitor* second = &fake.monitor(1);
	// Rate 0 stands for the monitor's current rate; otherwise a mode passes when its rate lies
	// within the tolerance, and the nearest wins: 110 with tolerance 50 admits 60 (50 away) and
	// 144 (34 away) and takes 144, while 59.5 finds 59 and 60 both 0.5 away and keeps the earlier
	// listed.
	const struct
	{
		const char* name;
		const Vyn::Graphics::Monitor* monitor;
		unsigned width;
		float rate;
		float tolerance;
		float found;
	} cases[] = {
		{"rate 0 takes the monitor's current rate", first, 1920, 0, 0.5f, 60},
		{"59.5 admits 59 and 60, the first listed wins", first, 1920, 59.5f, 0.5f, 59},
		{"a listed rate", first, 1920, 144, 0.5f, 144},
		{"no rate within the tolerance", first, 1920, 100, 0.5f, -1},
		{"a wide tolerance picks the nearest", first, 1920, 110, 50, 144},
		{"no mode of that size", first, 1280, 0, 0.5f, -1},
		{"the other monitor's modes only", second, 1920, 0, 0.5f, 75},
		{"any monitor: each mode against its own monitor's rate", nullptr, 1920, 0, 0.5f, 60},
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.name);
		VideoMode request(c.width, 1080);
		request.monitor = c.monitor;
		request.rate = c.rate;
		const VideoMode* found = fake.display->find_mode(request, c.tolerance);
		EXPECT_EQ(rate_of(found), c.found);
		// With no monitor asked, a mode of any monitor may match, so the owner is compared only
		// when one was given.
		if(found && c.monitor)
		{
			EXPECT_EQ(found->monitor, c.monitor);
		}
	}
	// The overload without a rate finds the same 60 Hz mode as the any-monitor row.
	EXPECT_EQ(rate_of(fake.display->find_mode(1920, 1080)), 60);
}

TEST(DisplayTest, EnumerationListsEachSizeAndRateOnce)
{
	// DP-1 lists one entry twice and one at 60.2 Hz, both counted as its 1920x1080 at 60 mode,
	// leaving two modes; HDMI-1's one makes three, numbered across monitors.
	FakeDisplay fake({fake_monitor("DP-1", {{1920, 1080, 60}, {1280, 720, 60}, {1920, 1080, 60}, {1920, 1080, 60.2f}}, 2),
		fake_monitor("HDMI-1", {{1920, 1080, 60}}, 0, false)});
	const Display& display = *fake.display;
	ASSERT_EQ(display.get_modes().size(), 3u);
	const Vyn::Graphics::Monitor& first = fake.monitor(0);
	EXPECT_EQ(first.index, 0u);
	EXPECT_EQ(first.name, "DP-1");
	ASSERT_EQ(first.video_modes.size(), 2u);
	EXPECT_EQ(first.video_modes[0]->index, 0u);
	EXPECT_EQ(first.video_modes[1]->index, 1u);
	EXPECT_EQ(first.video_modes[1]->width, 1280u);
	// The running index 2 names the repeated entry, so the desktop mode is the first one.
	EXPECT_EQ(first.desktop_settings.mode, first.video_modes[0]);
	EXPECT_EQ(first.desktop_settings.rotation, 1);
	EXPECT_EQ(first.current_settings.mode, first.video_modes[0]);
	// The same size and rate on another monitor is a mode of its own.
	const Vyn::Graphics::Monitor& second = fake.monitor(1);
	EXPECT_EQ(second.index, 1u);
	ASSERT_EQ(second.video_modes.size(), 1u);
	EXPECT_EQ(second.video_modes[0]->index, 2u);
	EXPECT_EQ(second.video_modes[0]->monitor, &second);
	EXPECT_EQ(display.get_primary_monitor(), &first);
	EXPECT_EQ(&display.get_desktop_mode(), first.video_modes[0]);
}

TEST(DisplayTest, NoDesktopMode)
{
	auto expect_no_desktop_mode = [](const FakeDisplay& fake) {
		try
		{
			fake.display->get_desktop_mode();
			ADD_FAILURE() << "no exception";
		}
		catch(const std::logic_error& error)
		{
			EXPECT_STREQ(error.what(), "no desktop mode");
		}
	};
	// Each SCOPED_TRACE stays active to the end of the test, so a failure in a later section also
	// shows the earlier labels.
	SCOPED_TRACE("no primary monitor");
	FakeDisplay no_primary({fake_monitor("DP-1", {{640, 480, 60}}, 0, false)});
	EXPECT_EQ(no_primary.display->get_primary_monitor(), nullptr);
	expect_no_desktop_mode(no_primary);

	SCOPED_TRACE("current mode not listed");
	Vyn::Platform::MonitorInfo unmatched = fake_monitor("DP-1", {{640, 480, 60}}, 0);
	// The running mode claims 75 Hz while only 60 Hz is listed, so no listed mode matches it.
	unmatched.current.rate = 75;
	expect_no_desktop_mode(FakeDisplay({unmatched}));

	SCOPED_TRACE("no monitors");
	expect_no_desktop_mode(FakeDisplay({}));
}

TEST(DisplayTest, SetModePassesTheTruncatedRateOnlyWhenOneWasAsked)
{
	FakeDisplay fake({fake_monitor("DP-1", {{1920, 1080, 60}, {1280, 720, 59.94f}}, 0)});
	Display& display = *fake.display;
	const Vyn::Graphics::Monitor& monitor = fake.monitor(0);

	// Asking 60 Hz selects the 59.94 Hz mode, and the server is told 59, the listed rate
	// truncated; a request with no rate passes 0.
	VideoMode with_rate(1280, 720);
	with_rate.rate = 60;
	display.set_mode(with_rate, true);
	EXPECT_EQ(monitor.current_settings.mode, monitor.video_modes[1]);
	display.set_mode(VideoMode(1920, 1080), false);
	EXPECT_EQ(monitor.current_settings.mode, monitor.video_modes[0]);
	EXPECT_EQ(monitor.desktop_settings.mode, monitor.video_modes[0]);
	EXPECT_EQ(fake.server->take_log(), (Strings{"set_mode DP-1 1280x720@59", "set_mode DP-1 1920x1080@0"}));
}

TEST(DisplayTest, SetModeFailures)
{
	FakeDisplay fake({fake_monitor("DP-1", {{1920, 1080, 60}, {1280, 720, 60}}, 0)});
	Display& display = *fake.display;
	const Vyn::Graphics::Monitor& monitor = fake.monitor(0);
	const struct
	{
		const char* name;
		VideoMode request;
		bool refuse;
		const char* message;
	} cases[] = {
		{"no mode of that size", VideoMode(800, 600), false, "800x600"},
		{"no mode at that rate", [] { VideoMode mode(1280, 720); mode.rate = 75; return mode; }(), false, "1280x720"},
		{"the system refuses", VideoMode(1280, 720), true, "1280x720"},
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.name);
		fake.server->refuse_modes = c.refuse;
		try
		{
			display.set_mode(c.request, false);
			ADD_FAILURE() << "no exception";
		}
		catch(const Vyn::Graphics::unsupported_video_mode& error)
		{
			EXPECT_STREQ(error.what(), c.message);
		}
		EXPECT_EQ(monitor.current_settings.mode, monitor.video_modes[0]);
	}
}

TEST(DisplayTest, RestoreModeSetsEveryMonitorWithADesktopMode)
{
	// Its running index 1 lies past its single mode, so it has no desktop mode and restore_mode
	// skips it.
	Vyn::Platform::MonitorInfo without_desktop = fake_monitor("DP-2", {{800, 600, 60}}, 1, false);
	FakeDisplay fake({fake_monitor("DP-1", {{1920, 1080, 60}, {1280, 720, 60}}, 0), without_desktop,
		fake_monitor("HDMI-1", {{1024, 768, 0}}, 0, false)});
	fake.display->set_mode(VideoMode(1280, 720), true);
	fake.server->take_log();
	fake.display->restore_mode();
	// HDMI-1's listed rate is 0, and it is passed on as 0.
	EXPECT_EQ(fake.server->take_log(), (Strings{"set_mode DP-1 1920x1080@60", "set_mode HDMI-1 1024x768@0"}));
	EXPECT_EQ(fake.monitor(0).current_settings.mode, fake.monitor(0).desktop_settings.mode);

	fake.server->refuse_modes = true;
	// Monitors are restored in order and the first refusal throws, so HDMI-1 is never tried.
	EXPECT_THROW(fake.display->restore_mode(), Vyn::Graphics::unsupported_video_mode);
	EXPECT_EQ(fake.server->take_log(), (Strings{"set_mode DP-1 1920x1080@60"}));
}

TEST(DisplayTest, FocusSignalsCountTheProgramAsAWhole)
{
	FakeDisplay fake({fake_monitor("DP-1", {{1920, 1080, 60}}, 0)});
	Display& display = *fake.display;
	Vyn::Graphics::Window first(display, 640, 480);
	Vyn::Graphics::Window second(display, 640, 480);
	Strings signals;
	display.signal_got_focus.connect([&] { signals.push_back("got"); });
	display.signal_lost_focus.connect([&] { signals.push_back("lost"); });
	using namespace Vyn::Platform;

	fake.server->queue(1, WM_SETFOCUS);
	display.tick();
	EXPECT_EQ(signals, Strings{"got"});

	fake.server->queue(1, WM_KILLFOCUS);
	fake.server->queue(2, WM_SETFOCUS);
	// Focus moving between two windows of the program within one tick emits neither signal.
	display.tick();
	EXPECT_EQ(signals, Strings{"got"});

	fake.server->queue(2, WM_KILLFOCUS);
	display.tick();
	// Two ticks run before the check, so the test holds whether the loss is reported in the tick
	// that reads it or in the next.
	display.tick();
	EXPECT_EQ(signals, (Strings{"got", "lost"}));
}

TEST(DisplayTest, MessagesOfUnknownOrDestroyedWindowsGetTheDefaultHandling)
{
	FakeDisplay fake({fake_monitor("DP-1", {{1920, 1080, 60}}, 0)});
	Display& display = *fake.display;
	auto window = std::make_unique<Vyn::Graphics::Window>(display, 640, 480);
	bool closed = false;
	window->signal_close.connect([&] { closed = true; });
	fake.server->queue(1, Vyn::Platform::WM_CLOSE);
	fake.server->queue(1, Vyn::Platform::WM_LBUTTONDBLCLK);
	// Id 7 belongs to no window, and the window leaves the double click unhandled, so both go to
	// the default handling.
	fake.server->queue(7, Vyn::Platform::WM_CLOSE);
	display.tick();
	EXPECT_TRUE(closed);
	fake.server->take_log();

	// The fake keeps the messages of a destroyed window; the display must not
	// hand them to the dead object.
	fake.server->queue(1, Vyn::Platform::WM_CLOSE);
	window.reset();
	display.tick();
	// Reset logs the destruction first; the close queued for the window then goes to the default
	// handling, logged with its code in hex.
	EXPECT_EQ(fake.server->take_log(), (Strings{"destroy 1", "default 1 0x10"}));
}

TEST(DisplayTest, NoXDisplay)
{
	// unsetenv changes the environment of the whole process, so later tests in the same run also
	// see no DISPLAY.
	unsetenv("DISPLAY");
	try
	{
		// Without DISPLAY the default constructor cannot open a display and throws runtime_error.
		Display display;
		ADD_FAILURE() << "no exception";
	}
	catch(const std::runtime_error& error)
	{
		EXPECT_STREQ(error.what(), "Couldn't open display");
	}
}
