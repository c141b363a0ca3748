/*
 * Checks the launcher's command-line options against a fake display server whose one monitor gives
 * the desktop size. parse puts a program name before the words, as argv has it, and builds Options
 * directly. usage_failure turns a thrown usage_error into its message and help text; any other
 * exception passes through. The cases cover the help text, the fullscreen and windowed exclusion,
 * default and given window sizes, value switches, the size syntax, and range checks on --fps,
 * --seek and sizes. Malformed sizes throw std::invalid_argument from parse_size, not a
 * usage_error.
 */
#include "demoscene/launcher_base.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/usage_error.h"
#include "graphics/display.h"
#include "tests/support/fake_display_server.h"

using namespace Vyn;
using Options = Vyn::DemoScene::LauncherBase::Options;

namespace {

// A display whose one monitor shows the desktop at the given size.
std::unique_ptr<Graphics::Display> desktop(unsigned width, unsigned height)
{
	// The monitor has the single mode { width, height, 60 }, which the options then read as the
	// desktop mode.
	auto server = std::make_unique<Test::FakeDisplayServer>();
	server->monitors.push_back(Test::fake_monitor("DP-1", { { width, height, 60 } }, 0));
	return std::make_unique<Graphics::Display>(std::move(server));
}

Options parse(Graphics::Display& display, std::vector<const char*> words)
{
	// Options takes argv[0] as the program's name, so help and usage text read "demo".
	words.insert(words.begin(), "demo");
	// words is the function's own copy, so the insert leaves the caller's vector unchanged, and
	// data() stays valid while Options is built.
	return Options(display, static_cast<int>(words.size()), const_cast<char**>(words.data()));
}

// The usage error's message and help text, or "(parsed)".
std::string usage_failure(Graphics::Display& display, const std::vector<const char*>& words, std::string* help = nullptr)
{
	try
	{
		parse(display, words);
	}
	catch(const usage_error& error)
	{
		if(help)
			*help = error.get_help();
		return error.what();
	}
	return "(parsed)";
}

std::string size_of(const Graphics::WindowOptions& opts)
{
	return std::to_string(opts.width)+"x"+std::to_string(opts.height);
}

} // namespace

TEST(OptionsTest, HelpListsTheOptions)
{
	auto display = desktop(1920, 1080);
	std::string help;
	// --help comes as a usage_error. Its message is the first line, and its help text holds the
	// rest, beginning with a newline.
	EXPECT_EQ(usage_failure(*display, { "--help" }, &help), "Help for demo:");
	EXPECT_EQ(help,
		"\nUsage:\n  demo [options]\n\n"
		"Options:\n"
		"      --help                Displays this help\n"
		"  -f, --fullscreen[=SIZE]   Start in fullscreen mode\n"
		"  -w, --windowed[=SIZE]     Start in windowed mode without delay\n"
		"  -s, --seek=TIME           Start at TIME seconds\n"
		"      --record-frames=FILE  Record raw frame data to FILE\n"
		"      --no-music            Disable music playback\n"
		"      --fps=NUM             Run at NUM fps\n"
		"      --no-vsync            Disable vertical sync\n");
}

TEST(OptionsTest, FullscreenAndWindowedAreExclusive)
{
	auto display = desktop(1920, 1080);
	for(const auto& words: std::vector<std::vector<const char*>>{ { "-f", "-w" }, { "--windowed=800x600", "--fullscreen" } })
	{
		// "unset" shows that the exclusion error replaces the help with an empty string, unlike
		// --help.
		std::string help = "unset";
		EXPECT_EQ(usage_failure(*display, words, &help), "--fullscreen and --windowed are exclusive");
		EXPECT_EQ(help, "");
	}
}

TEST(OptionsTest, WindowSizesFollowTheDesktopAndTheOptions)
{
	struct Case
	{
		unsigned desktop_width;
		unsigned desktop_height;
		std::vector<const char*> words;
		int start_mode;
		const char* windowed;
		const char* fullscreen;
	};
	// With no size given, the windowed size is 1280x720. It becomes 1920x1080 only when the
	// desktop is larger in both directions, as 2560x1440 is. The fullscreen size is the desktop's
	// unless one is given. A given windowed size may exceed the desktop, as 3000x2000 does.
	// start_mode is -1 with no option, 0 for windowed and 1 for fullscreen.
	const Case cases[] = {
		{ 1920, 1080, { }, -1, "1280x720", "1920x1080" },
		{ 1920, 1080, { "--windowed" }, 0, "1280x720", "1920x1080" },
		{ 2560, 1440, { "--windowed" }, 0, "1920x1080", "2560x1440" },
		// Larger than 1920x1080 in one direction only.
		{ 2560, 1080, { }, -1, "1280x720", "2560x1080" },
		{ 1920, 1200, { }, -1, "1280x720", "1920x1200" },
		{ 2560, 1440, { "--fullscreen" }, 1, "1920x1080", "2560x1440" },
		{ 2560, 1440, { "--fullscreen=1280x720" }, 1, "1920x1080", "1280x720" },
		{ 2560, 1440, { "-f1280x720" }, 1, "1920x1080", "1280x720" },
		// The size as a word of its own is a positional word, not the option's.
		{ 2560, 1440, { "--fullscreen", "1280x720" }, 1, "1920x1080", "2560x1440" },
		{ 1920, 1080, { "-w800x600" }, 0, "800x600", "1920x1080" },
		{ 1920, 1080, { "--windowed=3000x2000" }, 0, "3000x2000", "1920x1080" },
	};
	for(const Case& c: cases)
	{
		auto display = desktop(c.desktop_width, c.desktop_height);
		std::string trace = std::to_string(c.desktop_width)+"x"+std::to_string(c.desktop_height);
		for(const char* word: c.words)
			trace += std::string(" ")+word;
		SCOPED_TRACE(trace);

		const Options options = parse(*display, c.words);
		EXPECT_EQ(options.start_mode, c.start_mode);
		EXPECT_EQ(size_of(options.window_opts), c.windowed);
		EXPECT_FALSE(options.window_opts.fullscreen);
		EXPECT_EQ(size_of(options.fullscreen_opts), c.fullscreen);
		EXPECT_TRUE(options.fullscreen_opts.fullscreen);
		EXPECT_FALSE(options.fullscreen_opts.fullscreen_exclusive);
		// Fullscreen always goes on the desktop mode's monitor, and it is not exclusive.
		EXPECT_EQ(options.fullscreen_opts.fullscreen_monitor, display->get_desktop_mode().monitor);
	}
}

TEST(OptionsTest, ValuesAndSwitches)
{
	auto display = desktop(1920, 1080);
	const Options defaults = parse(*display, { });
	EXPECT_EQ(defaults.record_filename, "");
	EXPECT_EQ(defaults.fps, 0.0f);
	EXPECT_EQ(defaults.seek_time, Time::zero);
	EXPECT_FALSE(defaults.no_music);
	EXPECT_FALSE(defaults.no_vsync);

	const Options given = parse(*display, { "--record-frames", "out.raw", "--no-music", "--fps", "60", "--no-vsync", "-s", "1.5" });
	EXPECT_EQ(given.record_filename, "out.raw");
	EXPECT_EQ(given.fps, 60.0f);
	// 1.5 seconds is held as 1500000 microseconds.
	EXPECT_EQ(given.seek_time, Time::usec*1500000.0);
	EXPECT_TRUE(given.no_music);
	EXPECT_TRUE(given.no_vsync);

	// A negative time is the demo's to refuse; fractions of a microsecond go.
	EXPECT_EQ(parse(*display, { "--seek=-2" }).seek_time, Time::sec*-2.0);
	// 0.0000015 s is 1.5 µs, which comes out as exactly one Time::usec.
	EXPECT_EQ(parse(*display, { "--seek", "0.0000015" }).seek_time, Time::usec);
	// Zero fps passes, while -1 and 1e-7 below are out of range.
	EXPECT_EQ(parse(*display, { "--fps", "0", "--seek", "0" }).fps, 0.0f);
	EXPECT_EQ(parse(*display, { "--record-frames=-" }).record_filename, "-");
}

TEST(OptionsTest, SizesAreDigitsAroundALowerCaseX)
{
	auto display = desktop(1920, 1080);
	// Each word breaks the rule in one way: upper case X, a missing side, a leading space, a sign,
	// a third part, a negative width.
	for(const char* word: { "--windowed=800X600", "--windowed=800x", "--windowed=x600", "--windowed= 800x600",
		"--windowed=+800x600", "--windowed=800x600x2", "-f-1x5" })
	{
		SCOPED_TRACE(word);
		try
		{
			parse(*display, { word });
			ADD_FAILURE() << "parsed";
		}
		catch(const std::invalid_argument& error)
		{
			EXPECT_STREQ(error.what(), "Options::parse_size");
		}
	}

	Graphics::WindowOptions opts;
	// parse_size is called directly here. Leading zeros are still digits, so 0640x0480 gives
	// 640x480.
	Options::parse_size("0640x0480", opts);
	EXPECT_EQ(size_of(opts), "640x480");
}

TEST(OptionsTest, ValuesOutOfRangeAreUsageErrors)
{
	auto display = desktop(1920, 1080);
	const struct
	{
		std::vector<const char*> words;
		const char* message;
	} cases[] = {
		{ { "--fps", "-1" }, "Invalid argument for --fps (out of range)" },
		{ { "--fps", "nan" }, "Invalid argument for --fps (conversion of 'nan' to floating-point)" },
		{ { "--fps", "1000001" }, "Invalid argument for --fps (out of range)" },
		{ { "--fps", "1e-7" }, "Invalid argument for --fps (out of range)" },
		{ { "--seek", "1e13" }, "Invalid argument for --seek (out of range)" },
		{ { "--seek", "-1e19" }, "Invalid argument for --seek (out of range)" },
		{ { "--seek", "nan" }, "Invalid argument for --seek (conversion of 'nan' to floating-point)" },
		{ { "-w0x0" }, "Invalid argument for --windowed (zero size)" },
		{ { "--fullscreen=1280x0" }, "Invalid argument for --fullscreen (zero size)" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.words.front());
		std::string help;
		EXPECT_EQ(usage_failure(*display, c.words, &help), c.message);
		// rfind with position 0 only tests a prefix. Range errors carry a one-line usage summary
		// as help, unlike the multi-line text of --help.
		EXPECT_EQ(help.rfind("Usage: demo [--help] [-f|--fullscreen[=SIZE]]", 0), 0u) << help;
	}
	// The fps bound is inclusive: 1000000 parses, while 1000001 fails.
	EXPECT_EQ(parse(*display, { "--fps", "1000000" }).fps, 1e6f);
	// 2^40 s, a float that converts exactly.
	EXPECT_EQ(parse(*display, { "--seek", "-1099511627776" }).seek_time, Time::sec*-1099511627776.0);
}
