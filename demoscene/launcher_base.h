// The application side of a demo production: options, window, context, keyboard, audio, countdown, pacing and frame recording.
#pragma once

#include <memory>
#include <string>

#include "al/context.h"
#include "al/device.h"
#include "core/time_duration.h"
#include "core/time_instant.h"
#include "demoscene/countdown_screen.h"
#include "demoscene/demo.h"
#include "graphics/display.h"
#include "graphics/gl_context.h"
#include "graphics/window.h"
#include "input/keyboard.h"

namespace Vyn::IO { class Base; }

namespace Vyn::DemoScene {

class Resources;

/* Everything on the main thread, inside the application's main loop. Without
a mode on the command line a five-second countdown comes first; Enter during
it starts windowed, Escape or closing the window exits with 0 at any time, and
so does the end of the demo's sequence. The production supplies the resources
and the demo, and the application's exit. */
class LauncherBase
{
public:
	/* The command line: -f/--fullscreen[=SIZE], -w/--windowed[=SIZE],
	-s/--seek TIME, --record-frames FILE, --no-music, --fps NUM, --no-vsync
	and --help. Without a SIZE the fullscreen window takes the desktop size
	and the windowed one 1920x1080 on a desktop larger than that in both
	directions, else 1280x720. Parsed in demoscene/options.cpp. */
	class Options
	{
	public:
		// Frame rates above this are refused.
		static constexpr float max_fps = 1e6f;
		// So are positive rates below this, whose frame interval is out of range.
		static constexpr float min_fps = 1e-6f;

		Graphics::WindowOptions window_opts;
		Graphics::WindowOptions fullscreen_opts;
		// -1 no mode given (countdown first), 0 windowed, 1 fullscreen.
		int start_mode = -1;
		// Empty: no recording; "-": standard output.
		std::string record_filename;
		// 0: no fixed rate.
		float fps = 0;
		Time::Duration seek_time = Time::zero;
		bool no_music = false;
		bool no_vsync = false;

		/* The command line alone, which needs no display; the sizes it does
		not give wait for use_desktop.  Throws usage_error for help, for a bad
		command line, for both "fullscreen" and "windowed" ("--fullscreen and
		--windowed are exclusive"), for a size of zero, a frame rate that is
		negative, not a number or outside [min_fps, max_fps], and a seek time
		beyond the range of Time::Duration; std::invalid_argument
		"Options::parse_size" for a SIZE that is not width, 'x', height. */
		Options(int argc, char** argv);
		// The command line, then use_desktop with the display's desktop mode;
		// std::logic_error "no desktop mode" from the display.
		Options(Graphics::Display& display, int argc, char** argv);

		// The sizes not given on the command line, and the fullscreen monitor.
		void use_desktop(const Graphics::VideoMode& desktop);

		// Sets the width and height of opts from "<digits>x<digits>". Throws
		// std::invalid_argument "Options::parse_size" for any other text, and
		// lexical_error for a number beyond the range of unsigned.
		static void parse_size(const std::string& text, Graphics::WindowOptions& opts);

	private:
		bool window_size_given = false;
		bool fullscreen_size_given = false;
	};

protected:
	// Read before the display opens, so that help and usage errors need none;
	// its other errors already show in the error dialog where there is a display.
	Options options;
	Graphics::Display display;
	Graphics::Window window;
	Graphics::GLContext gl_context;
	Input::Keyboard keyboard;
	std::unique_ptr<AL::Device> al_device;
	std::unique_ptr<AL::Context> al_context;
	// Only while the countdown runs.
	std::unique_ptr<CountdownScreen> countdown;
	// Steady-clock time before which no demo frame is made; zero: none.
	Time::Instant start_time = Time::Instant(0);
	std::unique_ptr<Demo> demo;
	// The console's standard output or record_file; null when not recording.
	IO::Base* record_io = nullptr;
	// Bytes of a recorded frame: the window's width × height × 3 at the start.
	unsigned frame_size = 0;
	std::unique_ptr<char[]> frame_buffer;

private:
	std::unique_ptr<IO::Base> record_file;
	unsigned frame_width = 0;
	unsigned frame_height = 0;
	// Set while the demo makes a frame, whose buffer swap records it.
	bool making_frame = false;

public:
	/* Reads the command line, then opens the display, the window
	(fullscreen with a fullscreen mode), its context and keyboard and,
	without "no-music", the default audio device and a context on it. Throws
	what Options throws, the display's, window's, context's and audio
	errors, and std::runtime_error "wglSwapIntervalEXT not found" when vsync
	is wanted and the screen has no swap control. */
	LauncherBase(int argc, char** argv);
	// Deletes the countdown, the demo, the frame buffer, the audio context and
	// the device, in this order. May throw, like the application's.
	virtual ~LauncherBase() noexcept(false);

	// The production's resources, which outlive the countdown and the demo.
	virtual Resources& get_resources() = 0;
	// A new demo on window and gl_context, owned by the launcher from then on.
	virtual Demo* create_demo() = 0;

	// Shows the window and starts, or opens the countdown without a mode.
	// Returns 0: the exit code comes from the main loop.
	virtual int main();
	// One iteration of the main loop: a countdown frame or a demo frame.
	virtual void tick();
	/* One demo frame unless the start delay or, with vsync, the fixed rate's
	next frame time is ahead; never waits. Recording writes the frame through
	the recording stream, passing on its errors. */
	virtual void tick_demo();
	// Ends the main loop with the code after the current tick.
	virtual void exit(int code) = 0;

protected:
	// Deletes the countdown and the demo, which point into the production's
	// resources: a production's destructor calls it before they go.
	void delete_demo();

private:
	// The command line, once the error dialog is installed.
	static Options read_options(int argc, char** argv);
	/* Creates the demo (fullscreen: the window becomes fullscreen and the
	demo waits a second) and opens the recording. Throws what create_demo,
	the demo's set_fps and seek (std::logic_error "Sequencer::seek" for a
	negative seek time) and IO::File throw. */
	void start(bool fullscreen);
	// Enter starts windowed during the countdown; Escape exits.
	void key_press(unsigned key);
	void tick_countdown();
	// The options completed from the display's desktop: the first window's.
	const Graphics::WindowOptions& first_window_options();
	// 1 with vsync, else 0; only vsync needs the screen's swap control.
	void set_swap_interval();
	// Before the swap of a demo frame, while the back buffer holds it.
	void record_frame();
};

} // namespace Vyn::DemoScene
