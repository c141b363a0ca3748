// The launcher in child programs (launcher_child.cpp) on a private X server:
// exit codes, window sizes, keys, the countdown and frame recording.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "tests/support/child_process.h"
#include "tests/support/x_client.h"
#include "tests/support/xvfb.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

const std::string binary_dir = VYN_TEST_BINARY_DIR;
// The real clock; one that advances 50 ms at each reading; one that stands
// still until the launcher has handled a key press or the close button, then
// steps as the second.
const std::string real_clock = binary_dir+"/launcher_child";
const std::string stepped_clock = binary_dir+"/launcher_child_stepped";
const std::string held_clock = binary_dir+"/launcher_child_held";

/* The limits of the waits, far above their times on an unloaded machine;
those of a case add up to well below the folder's TIMEOUT
(tests/CMakeLists.txt). A child's run to its end: at most about 1.6 s (the
countdown's). */
constexpr auto run_limit = std::chrono::seconds(40);
// A child's window, its report of the start, its recording's growth: under 1 s.
constexpr auto wait_limit = std::chrono::seconds(20);
// The window of an ended child going from the server.
constexpr auto gone_limit = std::chrono::seconds(10);
constexpr std::chrono::milliseconds at_once(0);

// KeySyms.
constexpr unsigned long key_return = 0xff0d;
constexpr unsigned long key_escape = 0xff1b;

// A child's window title: its program's name.
std::string window_title(const std::string& program)
{
	return fs::path(program).filename();
}

std::string read_file(const fs::path& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), { });
}

// A child program in the test's directory: standard output to a file or a
// descriptor, standard error to a file. Killed if still running at the end.
struct Child: Vyn::Test::ChildProcess
{
	Child(const fs::path& dir, const std::string& program, const Args& args, int out_fd = -1):
		ChildProcess(program, args, dir.string(), {}, out_fd)
	{ }
};

struct Outcome
{
	int code = -1;
	std::string err;
	// What the uncaught-exception dialog showed; empty when none came up.
	std::string dialog;
};

struct Rgb
{
	int r;
	int g;
	int b;

	bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
	return out<<'('<<c.r<<", "<<c.g<<", "<<c.b<<')';
}

std::string without_countdown(const std::string& report)
{
	std::istringstream lines(report);
	std::string kept;
	for(std::string line; std::getline(lines, line);)
		if(line.rfind("countdown ", 0)!=0)
			kept += line+"\n";
	return kept;
}

// The child's picture in frame n.
Rgb bottom_colour(std::size_t n)
{
	return { static_cast<int>(n%256), 64, 128 };
}

Rgb top_colour(std::size_t n)
{
	return { static_cast<int>(255-n%256), 192, 32 };
}

constexpr Rgb black{ 0, 0, 0 };

// Frames of a fixed-rate run of the child's demo at 120 bpm: one at beat 0,
// then one per step up to the step that reaches its last beat.
std::size_t frames_for(double beats, unsigned fps)
{
	const long long step = 1000000/fps;
	const long long length = static_cast<long long>(beats*500000);
	return static_cast<std::size_t>(1+(length+step-1)/step);
}

// Raw RGB frames, bottom row first.
struct Recording
{
	std::string bytes;
	unsigned width;
	unsigned height;

	std::size_t frame_size() const { return std::size_t(width)*height*3; }
	std::size_t frames() const { return bytes.size()/frame_size(); }

	Rgb pixel(std::size_t frame, unsigned x, unsigned y) const
	{
		const std::size_t at = frame*frame_size()+(std::size_t(y)*width+x)*3;
		return { static_cast<unsigned char>(bytes[at]), static_cast<unsigned char>(bytes[at+1]),
			static_cast<unsigned char>(bytes[at+2]) };
	}
};

class LauncherTest: public testing::Test
{
protected:
	fs::path dir;
	std::unique_ptr<Vyn::Test::Xvfb> server;
	std::unique_ptr<Vyn::Test::XClient> client;

	void SetUp() override
	{
		dir = fs::temp_directory_path()/("vyn-launcher-"+std::to_string(std::random_device()()));
		fs::create_directories(dir);
		fs::copy(fs::path(VYN_TEST_DATA_DIR).parent_path().parent_path()/"data"/"resources", dir/"data");
		setenv("ALSOFT_DRIVERS", "null", 1);
		setenv("LP_NUM_THREADS", "0", 1);
		unsetenv("VYN_TEST_BEATS");
		ASSERT_NO_FATAL_FAILURE(start_server(1920, 1080));
	}

	void TearDown() override
	{
		client.reset();
		server.reset();
		fs::remove_all(dir);
	}

	void start_server(unsigned width, unsigned height)
	{
		client.reset();
		server = std::make_unique<Vyn::Test::Xvfb>(width, height);
		VYN_REQUIRE_XVFB(*server);
		client = std::make_unique<Vyn::Test::XClient>(server->display_name());
	}

	// Waits for the end, answering the uncaught-exception dialog with Enter;
	// gives up after run_limit.
	Outcome finish(Child& child)
	{
		Outcome outcome;
		const auto deadline = std::chrono::steady_clock::now()+run_limit;
		while(std::chrono::steady_clock::now()<deadline)
		{
			outcome.code = child.poll();
			if(outcome.code>=0)
				break;
			// Once answered, the dialog may go at any moment: it is left alone.
			const Vyn::Test::XWindowId box = outcome.dialog.empty() ? find_window("Uncaught exception", at_once) : 0;
			const std::vector<Vyn::Test::XWindowId> parts = box ? client->children(box) : std::vector<Vyn::Test::XWindowId>();
			if(!parts.empty())
				outcome.dialog = client->name(parts.front());
			if(!outcome.dialog.empty() && box)
			{
				client->send_key(box, key_return, true);
				client->sync();
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		outcome.err = child.error_output();
		// The next run must not find this one's dialog.
		if(!outcome.dialog.empty())
			wait_until_gone("Uncaught exception");
		return outcome;
	}

	/* The first shown top-level window of that name within the time; 0 when
	none was. A window that an ended child leaves may go while the server is
	looked through; the lookup then fails at the sync and is tried again. */
	Vyn::Test::XWindowId find_window(const std::string& name, std::chrono::milliseconds timeout)
	{
		const auto deadline = std::chrono::steady_clock::now()+timeout;
		do
		{
			try
			{
				const Vyn::Test::XWindowId window = client->wait_for_window(name, 0);
				client->sync();
				if(window)
					return window;
			}
			catch(const std::runtime_error&)
			{ }
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		while(std::chrono::steady_clock::now()<deadline);
		return 0;
	}

	// Until an ended child's window has gone from the server.
	void wait_until_gone(const std::string& name)
	{
		const auto deadline = std::chrono::steady_clock::now()+gone_limit;
		while(find_window(name, at_once) && std::chrono::steady_clock::now()<deadline)
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
	}

	Outcome run(const Args& args, const std::string& program = real_clock)
	{
		Child child(dir, program, args);
		return finish(child);
	}

	// Waits until the child has reported its start.
	static bool started(const Child& child)
	{
		const auto deadline = std::chrono::steady_clock::now()+wait_limit;
		while(child.error_output().find("start")==std::string::npos)
		{
			if(std::chrono::steady_clock::now()>deadline)
				return false;
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		return true;
	}

	// Waits until the file holds more than that many bytes.
	bool grows_past(const std::string& name, std::size_t size)
	{
		const auto deadline = std::chrono::steady_clock::now()+wait_limit;
		while(!fs::exists(dir/name) || fs::file_size(dir/name)<=size)
		{
			if(std::chrono::steady_clock::now()>deadline)
				return false;
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		return true;
	}

	void press(Vyn::Test::XWindowId window, unsigned long keysym)
	{
		client->send_key(window, keysym, true);
		client->send_key(window, keysym, false);
		client->sync();
	}
};

} // namespace

TEST_F(LauncherTest, HelpAndUsageErrorsEndWith1)
{
	const struct
	{
		Args args;
		std::string first_line;
	} cases[] = {
		{ { "--help" }, "Help for "+real_clock+":" },
		{ { "-f", "-w" }, "--fullscreen and --windowed are exclusive" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.args.front());
		const Outcome outcome = run(c.args);
		EXPECT_EQ(outcome.code, 1) << outcome.err;
		EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), c.first_line);
		EXPECT_EQ(outcome.dialog, "");
	}
}

TEST_F(LauncherTest, FailuresEndWith124AfterTheDialog)
{
	const struct
	{
		Args args;
		const char* dialog;
	} cases[] = {
		{ { "-w", "--no-vsync", "--seek", "-1" }, "std::logic_error:\nSequencer::seek" },
		// Read before the display opens.
		{ { "--windowed=800X600" }, "std::invalid_argument:\nOptions::parse_size" },
		// Xvfb offers no swap control.
		{ { "-w" }, "std::runtime_error:\nwglSwapIntervalEXT not found" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.args.front());
		const Outcome outcome = run(c.args);
		EXPECT_EQ(outcome.code, 124) << outcome.err;
		EXPECT_EQ(outcome.dialog, c.dialog);
	}
}

TEST_F(LauncherTest, WindowSizesFollowTheScreen)
{
	const struct
	{
		unsigned width;
		unsigned height;
		const char* windowed;
		const char* fullscreen;
	} screens[] = {
		{ 1920, 1080, "start windowed 1280x720\n", "start fullscreen 1920x1080\n" },
		{ 2560, 1440, "start windowed 1920x1080\n", "start fullscreen 2560x1440\n" },
	};
	for(const auto& screen: screens)
	{
		SCOPED_TRACE(screen.width);
		ASSERT_NO_FATAL_FAILURE(start_server(screen.width, screen.height));
		EXPECT_EQ(run({ "-w", "--no-vsync" }, stepped_clock).err, screen.windowed);
		EXPECT_EQ(run({ "-f", "--no-vsync" }, stepped_clock).err, screen.fullscreen);
		// The size is a word of its own, which the launcher ignores.
		const Outcome two_words = run({ "--fullscreen", "1280x720", "--no-vsync" }, stepped_clock);
		EXPECT_EQ(two_words.code, 0) << two_words.err;
		EXPECT_EQ(two_words.err, screen.fullscreen);
	}
}

TEST_F(LauncherTest, TheCountdownShowsFiveToOneThenGoesFullscreen)
{
	const Outcome outcome = run({ "--no-vsync" }, stepped_clock);
	EXPECT_EQ(outcome.code, 0) << outcome.err;
	EXPECT_EQ(outcome.err,
		"countdown 5\ncountdown 4\ncountdown 3\ncountdown 2\ncountdown 1\nstart fullscreen 1920x1080\n");
}

TEST_F(LauncherTest, KeysAndTheCloseButton)
{
	const struct
	{
		const char* name;
		Args args;
		// Sent once the window shows, or once the demo has started with a mode.
		std::vector<unsigned long> keys;
		bool close;
		// Escape once the demo has started.
		bool then_escape;
		// The report without the countdown's numbers.
		const char* start;
	} cases[] = {
		{ "Enter during the countdown", { "--no-vsync" }, { key_return }, false, true, "start windowed 1280x720\n" },
		{ "Escape during the countdown", { "--no-vsync" }, { key_escape }, false, false, "" },
		{ "close during the countdown", { "--no-vsync" }, { }, true, false, "" },
		{ "Enter, then Escape while running", { "-w", "--no-vsync" }, { key_return, key_escape }, false, false,
			"start windowed 1280x720\n" },
	};
	// The held clock keeps the countdown on until a key or the close button has
	// been handled; the demo then lasts 500,000 frames of 100 ms, far beyond
	// the limits, so that only Escape or the close button ends it.
	setenv("VYN_TEST_BEATS", "100000", 1);
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.name);
		Child child(dir, held_clock, c.args);
		const Vyn::Test::XWindowId window = find_window(window_title(held_clock), wait_limit);
		ASSERT_NE(window, 0u);
		if(c.args.front()=="-w")
		{
			ASSERT_TRUE(started(child));
		}
		for(unsigned long key: c.keys)
			press(window, key);
		if(c.close)
			client->send_close(window);
		if(c.then_escape)
		{
			ASSERT_TRUE(started(child));
			press(window, key_escape);
		}
		const Outcome outcome = finish(child);
		EXPECT_EQ(outcome.code, 0) << outcome.err;
		EXPECT_EQ(without_countdown(outcome.err), c.start);
		wait_until_gone(window_title(held_clock));
	}
}

TEST_F(LauncherTest, NoMusicOpensNoDevice)
{
	setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
	const Outcome music = run({ "-w", "--no-vsync", "--fps", "60" });
	EXPECT_EQ(music.code, 124) << music.err;
	EXPECT_EQ(music.dialog, "std::runtime_error:\nCouldn't get OpenAL device");
	const Outcome silent = run({ "-w", "--no-vsync", "--fps", "60", "--no-music" });
	EXPECT_EQ(silent.code, 0) << silent.err;
	EXPECT_EQ(silent.dialog, "");
}

TEST_F(LauncherTest, RecordsEachFrameBeforeItsSwapBottomRowFirst)
{
	// 1366 × 3 bytes is no multiple of 4: rows must come unpadded.
	for(unsigned width: { 320u, 1366u })
	{
		SCOPED_TRACE(width);
		const unsigned height = width==320 ? 240 : 8;
		const std::string size = std::to_string(width)+"x"+std::to_string(height);
		const Outcome outcome = run({ "-w"+size, "--no-vsync", "--fps", "60", "--record-frames", "out.raw" });
		ASSERT_EQ(outcome.code, 0) << outcome.err;
		const Recording recording{ read_file(dir/"out.raw"), width, height };
		ASSERT_EQ(recording.bytes.size(), frames_for(2, 60)*recording.frame_size());
		for(std::size_t n = 0; n<recording.frames(); ++n)
		{
			SCOPED_TRACE(n);
			ASSERT_EQ(recording.pixel(n, 0, 0), bottom_colour(n));
			ASSERT_EQ(recording.pixel(n, width-1, height/2-1), bottom_colour(n));
			ASSERT_EQ(recording.pixel(n, 0, height/2), top_colour(n));
			ASSERT_EQ(recording.pixel(n, width-1, height-1), top_colour(n));
		}
	}

	// The same bytes on standard output.
	const Outcome outcome = run({ "-w1366x8", "--no-vsync", "--fps", "60", "--record-frames", "-" });
	EXPECT_EQ(outcome.code, 0) << outcome.err;
	EXPECT_TRUE(read_file(dir/"out")==read_file(dir/"out.raw"));
}

TEST_F(LauncherTest, AFullscreenRecordingHasTheFullscreenSize)
{
	ASSERT_NO_FATAL_FAILURE(start_server(640, 480));
	setenv("VYN_TEST_BEATS", "0.5", 1);
	const Outcome outcome = run({ "--no-vsync", "--fps", "60", "--record-frames", "out.raw" }, stepped_clock);
	ASSERT_EQ(outcome.code, 0) << outcome.err;
	const Recording recording{ read_file(dir/"out.raw"), 640, 480 };
	ASSERT_EQ(recording.bytes.size(), frames_for(0.5, 60)*recording.frame_size());
	const std::size_t last = recording.frames()-1;
	EXPECT_EQ(recording.pixel(last, 0, 0), bottom_colour(last));
	EXPECT_EQ(recording.pixel(last, 639, 479), top_colour(last));
}

TEST_F(LauncherTest, AResizedWindowIsCroppedOrPadded)
{
	setenv("VYN_TEST_BEATS", "100000", 1);
	Child child(dir, real_clock, { "-w320x240", "--no-vsync", "--fps", "60", "--record-frames", "out.raw" });
	const Vyn::Test::XWindowId window = find_window(window_title(real_clock), wait_limit);
	ASSERT_NE(window, 0u);
	constexpr std::size_t frame_size = 320*240*3;
	ASSERT_TRUE(grows_past("out.raw", frame_size));
	client->move_resize(window, 0, 0, 400, 300);
	client->sync();
	ASSERT_TRUE(grows_past("out.raw", fs::file_size(dir/"out.raw")+10*frame_size));
	client->move_resize(window, 0, 0, 200, 100);
	client->sync();
	ASSERT_TRUE(grows_past("out.raw", fs::file_size(dir/"out.raw")+10*frame_size));
	press(window, key_escape);
	ASSERT_EQ(finish(child).code, 0);

	const Recording recording{ read_file(dir/"out.raw"), 320, 240 };
	ASSERT_EQ(recording.bytes.size()%frame_size, 0u);
	// Grown to 400 × 300: the halves meet at row 150, out of the frame's top.
	bool cropped = false;
	for(std::size_t n = 0; n<recording.frames() && !cropped; ++n)
		cropped = recording.pixel(n, 319, 149)==bottom_colour(n) && recording.pixel(n, 319, 239)==top_colour(n);
	EXPECT_TRUE(cropped);
	// Shrunk to 200 × 100: black beyond it.
	const std::size_t last = recording.frames()-1;
	EXPECT_EQ(recording.pixel(last, 199, 49), bottom_colour(last));
	EXPECT_EQ(recording.pixel(last, 0, 99), top_colour(last));
	EXPECT_EQ(recording.pixel(last, 0, 100), black);
	EXPECT_EQ(recording.pixel(last, 200, 0), black);
	EXPECT_EQ(recording.pixel(last, 319, 239), black);
}

TEST_F(LauncherTest, ABrokenPipeEndsWith124)
{
	setenv("VYN_TEST_BEATS", "100000", 1);
	int fds[2];
	ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
	Child child(dir, real_clock, { "-w320x240", "--no-vsync", "--fps", "60", "--record-frames", "-" }, fds[1]);
	close(fds[1]);
	// As head -c 1000 does.
	std::string head(1000, 0);
	std::size_t got = 0;
	while(got<head.size())
	{
		const ssize_t n = read(fds[0], head.data()+got, head.size()-got);
		if(n<=0 && errno!=EINTR)
			break;
		got += n>0 ? static_cast<std::size_t>(n) : 0;
	}
	close(fds[0]);
	EXPECT_EQ(got, 1000u);
	const Outcome outcome = finish(child);
	EXPECT_EQ(outcome.code, 124) << outcome.err;
	EXPECT_EQ(outcome.dialog, "Vyn::system_error:\nWriteFile: Broken pipe");
}
