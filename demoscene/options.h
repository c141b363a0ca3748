// The launcher's command line: start mode, window sizes, start time, frame rate, recording, music and vsync.
#pragma once

#include <string>

#include "core/time_duration.h"
#include "demoscene/launcher_base.h"
#include "graphics/window.h"

namespace Vyn::Graphics { class Display; }

namespace Vyn::DemoScene {

/* Options: -f/--fullscreen[=SIZE], -w/--windowed[=SIZE], -s/--seek TIME,
--record-frames FILE, --no-music, --fps NUM, --no-vsync and --help. Without
a SIZE the fullscreen window takes the desktop size and the windowed one
1920x1080 on a desktop larger than that in both directions, else 1280x720. */
class LauncherBase::Options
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

	/* Throws usage_error for help, for a bad command line, for both
	"fullscreen" and "windowed" ("--fullscreen and --windowed are
	exclusive"), for a size of zero, a frame rate that is negative, not a
	number or outside [min_fps, max_fps], and a seek time beyond the range of
	Time::Duration; std::invalid_argument "Options::parse_size" for a SIZE
	that is not width, 'x', height; std::logic_error "no desktop mode" from
	the display. */
	Options(Graphics::Display& display, int argc, char** argv);

	// Sets the width and height of opts from "<digits>x<digits>". Throws
	// std::invalid_argument "Options::parse_size" for any other text, and
	// lexical_error for a number beyond the range of unsigned.
	static void parse_size(const std::string& text, Graphics::WindowOptions& opts);
};

} // namespace Vyn::DemoScene
