// Parsing the launcher's command line.
#include "demoscene/launcher_base.h"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "core/get_opt.h"
#include "graphics/display.h"
#include "strings/regex.h"
#include "strings/text_converter.h"

namespace Vyn::DemoScene {

namespace {

// A float option whose value must pass a check; GetOpt reports a refused
// value as a usage error naming the option.
class CheckedFloatStore: public GetOpt::Store
{
public:
	using Check = bool (*)(float);

	// Keeps a reference to the variable, so that variable must outlive the GetOpt that parses into
	// it.
	CheckedFloatStore(float& variable, Check check): target(variable), accept(check) { }

	// A copy writes to the same variable with the same check.
	std::unique_ptr<GetOpt::Store> clone() const override { return std::make_unique<CheckedFloatStore>(target, accept); }
	bool is_list() const override { return false; }
	// Nothing happens when the option is merely seen; both options built from this class require a
	// value, which arrives through store.
	void set() override { }

	void store(const std::string& value) override
	{
		// TextConverter's conversion errors pass on unchanged; a value that fails the check throws
		// before target is written, so a refused value leaves the variable as it was.
		float number = 0;
		TextConverter(value) >> number;
		if(!accept(number))
			throw std::out_of_range("out of range");
		target = number;
	}

private:
	float& target;
	Check accept;
};

bool is_frame_rate(float fps)
{
	using Options = LauncherBase::Options;
	// Zero means no fixed rate. NaN fails every comparison, and negative rates fail the min_fps
	// test; for example 0.5 passes and 2e6 fails.
	return fps==0 || (fps>=Options::min_fps && fps<=Options::max_fps);
}

// Seconds that fit Time::Duration once counted in microseconds.
bool is_seek_time(float seconds)
{
	// About 9.22e12 seconds, computed in double. fabs of NaN compares false, so NaN is refused as
	// well.
	constexpr double limit = static_cast<double>(std::numeric_limits<long long>::max())/1e6;
	return std::fabs(static_cast<double>(seconds))<limit;
}

// text is a reference, so an instance must not outlive the string; each one here is a temporary
// built for a single call.
struct SizeOption
{
	const char* name;
	const std::string& text;
	Graphics::WindowOptions& opts;
};

// A SIZE given to the option, which must not be empty.
void parse_option_size(const SizeOption& option, const std::string& usage_line)
{
	// A malformed text throws here before the zero check. "0x720" matches the pattern and is then
	// refused as a zero size.
	LauncherBase::Options::parse_size(option.text, option.opts);
	if(!option.opts.width || !option.opts.height)
		throw usage_error(std::string("Invalid argument for --")+option.name+" (zero size)", usage_line);
}

} // namespace

LauncherBase::Options::Options(int argc, char** argv)
{
	std::string fullscreen_size;
	std::string windowed_size;
	float seek_seconds = 0;
	// Seen counts decide the mode, because "-f" without a SIZE leaves fullscreen_size empty but
	// must still choose fullscreen.
	unsigned fullscreen_seen = 0;
	unsigned windowed_seen = 0;

	GetOpt getopt;
	getopt.add_option('f', "fullscreen", GetOpt::SimpleStore<std::string>(fullscreen_size), GetOpt::ARG_OPTIONAL)
		.set_help("Start in fullscreen mode", "SIZE").bind_seen_count(fullscreen_seen);
	getopt.add_option('w', "windowed", GetOpt::SimpleStore<std::string>(windowed_size), GetOpt::ARG_OPTIONAL)
		.set_help("Start in windowed mode without delay", "SIZE").bind_seen_count(windowed_seen);
	getopt.add_option('s', "seek", CheckedFloatStore(seek_seconds, is_seek_time), GetOpt::ARG_REQUIRED)
		.set_help("Start at TIME seconds", "TIME");
	getopt.add_option(0, "record-frames", GetOpt::SimpleStore<std::string>(record_filename), GetOpt::ARG_REQUIRED)
		.set_help("Record raw frame data to FILE", "FILE");
	getopt.add_option(0, "no-music", GetOpt::SimpleStore<bool>(no_music), GetOpt::ARG_NONE)
		.set_help("Disable music playback");
	getopt.add_option(0, "fps", CheckedFloatStore(fps, is_frame_rate), GetOpt::ARG_REQUIRED)
		.set_help("Run at NUM fps", "NUM");
	getopt.add_option(0, "no-vsync", GetOpt::SimpleStore<bool>(no_vsync), GetOpt::ARG_NONE)
		.set_help("Disable vertical sync");
	// All stores run during this call. Everything after it works on the values already filled in.
	getopt(argc, argv);

	// Checked before any size is parsed, so "--fullscreen=0x0 --windowed" reports the exclusivity
	// rather than the zero size.
	if(fullscreen_seen && windowed_seen)
		throw usage_error("--fullscreen and --windowed are exclusive");
	if(fullscreen_seen)
		start_mode = 1;
	else if(windowed_seen)
		start_mode = 0;

	// Needed only for the zero-size message. With argc zero the program name is empty.
	const std::string usage_line = "Usage: "+getopt.usage(argc ? argv[0] : "", false);
	// A given size is flagged so that use_desktop leaves it alone.
	window_size_given = !windowed_size.empty();
	if(window_size_given)
		parse_option_size({ "windowed", windowed_size, window_opts }, usage_line);
	fullscreen_size_given = !fullscreen_size.empty();
	if(fullscreen_size_given)
		parse_option_size({ "fullscreen", fullscreen_size, fullscreen_opts }, usage_line);

	// seek_seconds has already passed is_seek_time; for example 12.5 becomes 12.5 seconds.
	seek_time = Time::sec*static_cast<double>(seek_seconds);
}

LauncherBase::Options::Options(Graphics::Display& display, int argc, char** argv):
	Options(argc, argv)
{
	use_desktop(display.get_desktop_mode());
}

void LauncherBase::Options::use_desktop(const Graphics::VideoMode& desktop)
{
	if(!window_size_given)
	{
		// Only a desktop larger in both directions takes the larger window.
		const bool large = (desktop.width>1920 && desktop.height>1080);
		// A 2560x1440 desktop gives 1920x1080. An exactly 1920x1080 desktop gives 1280x720,
		// because both directions must be larger.
		window_opts.width = (large ? 1920 : 1280);
		window_opts.height = (large ? 1080 : 720);
	}

	if(!fullscreen_size_given)
	{
		fullscreen_opts.width = desktop.width;
		fullscreen_opts.height = desktop.height;
	}
	// These apply even when a size was given, so the fullscreen window always lands on the
	// desktop's monitor.
	fullscreen_opts.fullscreen = true;
	fullscreen_opts.fullscreen_monitor = desktop.monitor;
	fullscreen_opts.fullscreen_exclusive = false;
}

void LauncherBase::Options::parse_size(const std::string& text, Graphics::WindowOptions& opts)
{
	// Compiled once. The anchors require the whole text, so " 640x480" and "640X480" fail.
	static const Regex size_pattern("^([0-9]+)x([0-9]+)$");
	const RegMatch match = size_pattern.match(text);
	if(match.empty())
		throw std::invalid_argument("Options::parse_size");

	unsigned width = 0;
	unsigned height = 0;
	// The pattern admits only digits, so no sign reaches the converter; opts changes only after
	// both numbers have converted.
	TextConverter(match.group(1).str) >> width;
	TextConverter(match.group(2).str) >> height;
	opts.width = width;
	opts.height = height;
}

} // namespace Vyn::DemoScene
