// The display on a private X server: its monitor, modes and mode switches.
#include "graphics/display.h"

#include "tests/graphics/x11/x_server_test.h"

namespace {

using Vyn::Graphics::Display;
using Vyn::Graphics::VideoMode;
using DisplayX11Test = Vyn::Test::XServerTest;

// Passes only if set_mode throws unsupported_video_mode with exactly this message; a set_mode that
// returns is recorded as a failure, and any other exception type leaves the test.
void expect_unsupported(Display& display, const VideoMode& mode, const char* message)
{
	try
	{
		display.set_mode(mode, true);
		ADD_FAILURE() << "no exception";
	}
	catch(const Vyn::Graphics::unsupported_video_mode& error)
	{
		EXPECT_STREQ(error.what(), message);
	}
}

} // namespace

TEST_F(DisplayX11Test, OnePrimaryMonitorWithTheScreenSize)
{
	Display display;
	ASSERT_EQ(display.get_monitors().size(), 1u);
	const Vyn::Graphics::Monitor& monitor = display.get_monitors().front();
	EXPECT_EQ(display.get_primary_monitor(), &monitor);
	// With no modes added by the client, the single mode is the screen size that XServerTest
	// starts the server at by default.
	ASSERT_EQ(display.get_modes().size(), 1u);
	const VideoMode& mode = display.get_modes().front();
	EXPECT_EQ(mode.width, 1280u);
	EXPECT_EQ(mode.height, 1024u);
	EXPECT_EQ(mode.rate, 0.0f);
	EXPECT_EQ(mode.monitor, &monitor);
	EXPECT_EQ(&display.get_desktop_mode(), &mode);
	EXPECT_EQ(display.find_mode(1280, 1024), &mode);

	// 800x600 is not among this server's modes, so set_mode refuses it, and the message is just
	// the size.
	expect_unsupported(display, VideoMode(800, 600), "800x600");
	display.set_mode(VideoMode(1280, 1024), true);
	// Switching to the mode already in use and restoring leaves the monitor on the desktop mode.
	display.restore_mode();
	EXPECT_EQ(monitor.current_settings.mode, &mode);
}

TEST_F(DisplayX11Test, SwitchesToAddedModesAndBack)
{
	// The mode is added through the second client before the Display is made, and then appears
	// next to the screen size.
	client->add_mode(800, 600);
	Display display;
	ASSERT_EQ(display.get_modes().size(), 2u);
	const VideoMode* small = display.find_mode(800, 600);
	ASSERT_NE(small, nullptr);
	EXPECT_NEAR(small->rate, 60.0f, 0.01f);

	display.set_mode(*small, true);
	// crtc_geometry is read by the other client, so it shows the switch on the server and not only
	// in the engine's records.
	EXPECT_EQ(client->crtc_geometry().width, 800u);
	EXPECT_EQ(display.get_monitors().front().current_settings.mode, small);
	display.restore_mode();
	EXPECT_EQ(client->crtc_geometry().width, 1280u);
	EXPECT_EQ(client->crtc_geometry().height, 1024u);
	EXPECT_EQ(client->screen_geometry().width, 1280u);
}
