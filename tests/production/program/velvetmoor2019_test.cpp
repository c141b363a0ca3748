// The demo program end to end: runs of it on the tests' data set, on a private X server.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include "tests/support/x_client.h"
#include "tests/support/xvfb.h"

namespace {

namespace fs = std::filesystem;

const std::string program = VYN_DEMO_PROGRAM;
const fs::path data_set = VYN_DEMO_DATA_DIR;

constexpr unsigned width = 640;
constexpr unsigned height = 360;
constexpr std::size_t frame_bytes = std::size_t(width)*height*3;
/* A run's limit: about ten times its time on an unloaded machine, and at
least a minute. The limits of a case's runs add up to well below the
folder's TIMEOUT (tests/CMakeLists.txt). */
// Runs of a few seconds.
constexpr auto short_run_limit = std::chrono::seconds(60);
// The full data set's last three beats from the pack: about 4 s.
constexpr auto packed_run_limit = std::chrono::seconds(150);
// Recording the test data set's 481 frames: about 35 s.
constexpr auto recording_limit = std::chrono::seconds(360);

// A beat lasts 666666 µs at 90 per minute; at 30 frames a second frame k is
// at k × 33333 µs of demo time. The first frame at or past the beat.
unsigned first_frame_at(double beat)
{
	return static_cast<unsigned>(std::ceil(beat*666666/33333));
}

// The program in a scratch directory of its own, whose "data" holds the
// data set's files (all, or all but one); its standard output and error go
// to files there.
class DemoRun
{
public:
	explicit DemoRun(const std::string& left_out = std::string()):
		dir(fs::temp_directory_path()/("vyn-demo-"+std::to_string(std::random_device()())))
	{
		fs::create_directories(dir/"data");
		for(const fs::directory_entry& entry: fs::directory_iterator(data_set))
			if(entry.path().filename()!=left_out)
				fs::create_symlink(entry.path(), dir/"data"/entry.path().filename());
	}

	~DemoRun()
	{
		process.reset();
		fs::remove_all(dir);
	}

	// Starts the program with the arguments and these variables added to the
	// environment.
	void start(const std::vector<std::string>& arguments, const std::vector<std::string>& variables)
	{
		process = std::make_unique<Vyn::Test::ChildProcess>(program, arguments, dir.string(), variables);
		ASSERT_TRUE(process->running());
	}

	int poll() { return process->poll(); }

	std::string text(const std::string& name) const
	{
		std::ostringstream text;
		text << std::ifstream(dir/name).rdbuf();
		return text.str();
	}

	const fs::path dir;

private:
	std::unique_ptr<Vyn::Test::ChildProcess> process;
};

struct Pixel
{
	int r, g, b;
};

// What a frame of the recording shows, by colour: the backdrop is bluish,
// the lit box orange, the cairn's points grey and the fade's black black.
struct FrameSummary
{
	unsigned max_value = 0;
	unsigned box_pixels = 0;
	unsigned cairn_pixels = 0;
	// Columns of the box's pixels.
	int box_left = width;
	int box_right = -1;
};

bool is_box(const Pixel& p)
{
	return p.r>p.g+30 && p.r>p.b+40;
}

bool is_cairn(const Pixel& p)
{
	const int high = std::max({p.r, p.g, p.b});
	const int low = std::min({p.r, p.g, p.b});
	return high>=70 && high-low<=20 && p.r>=p.b;
}

// The recorded frames: rows bottom first, 3 bytes a pixel.
class Recording
{
public:
	explicit Recording(const fs::path& path):
		file(path, std::ios::binary),
		bytes(fs::file_size(path))
	{ }

	std::uintmax_t size() const { return bytes; }
	std::uintmax_t frames() const { return bytes/frame_bytes; }

	FrameSummary summary(unsigned frame)
	{
		std::vector<unsigned char> data(frame_bytes);
		file.seekg(static_cast<std::streamoff>(frame)*frame_bytes);
		file.read(reinterpret_cast<char*>(data.data()), frame_bytes);
		FrameSummary summary;
		for(std::size_t i = 0; i<frame_bytes; i += 3)
		{
			const Pixel p = {data[i], data[i+1], data[i+2]};
			summary.max_value = std::max<unsigned>({summary.max_value, data[i], data[i+1], data[i+2]});
			const int x = static_cast<int>(i/3%width);
			if(is_box(p))
			{
				++summary.box_pixels;
				summary.box_left = std::min(summary.box_left, x);
				summary.box_right = std::max(summary.box_right, x);
			}
			else if(is_cairn(p))
				++summary.cairn_pixels;
		}
		return summary;
	}

private:
	std::ifstream file;
	std::uintmax_t bytes;
};

// How a run ended: its exit code (-1: still running at the time limit) and
// the text of the uncaught-exception dialog it showed, if any.
struct Outcome
{
	int code = -1;
	std::string dialog;
};

// One private X server for each test; the program draws on it and no sound
// device is opened but OpenAL Soft's null output.
class ProgramTest: public testing::Test
{
protected:
	void SetUp() override
	{
		server = std::make_unique<Vyn::Test::Xvfb>(width, height);
		VYN_REQUIRE_XVFB(*server);
		client = std::make_unique<Vyn::Test::XClient>(server->display_name());
	}

	static std::vector<std::string> silent(std::vector<std::string> arguments)
	{
		arguments.insert(arguments.begin(), {"-w640x360", "--no-music", "--no-vsync", "--fps", "30"});
		return arguments;
	}

	/* Mesa unloads its driver when the display closes, and the driver's
	static allocations then look leaked to the leak check at exit: the
	driver is preloaded so that it stays. */
	static std::vector<std::string> variables()
	{
		std::vector<std::string> v = {"ALSOFT_DRIVERS=null", "LP_NUM_THREADS=0"};
		if(!std::string(VYN_MESA_DRIVER).empty())
			v.push_back("LD_PRELOAD=" VYN_MESA_DRIVER);
		return v;
	}

	// Waits for the end within the limit, answering the uncaught-exception
	// dialog with Return, so that no run waits for a user.
	Outcome finish(DemoRun& run, std::chrono::seconds limit)
	{
		Outcome outcome;
		const auto deadline = std::chrono::steady_clock::now()+limit;
		while((outcome.code = run.poll())<0 && std::chrono::steady_clock::now()<deadline)
		{
			if(outcome.dialog.empty())
				outcome.dialog = answer_dialog();
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		return outcome;
	}

	std::unique_ptr<Vyn::Test::Xvfb> server;
	std::unique_ptr<Vyn::Test::XClient> client;

private:
	// The dialog's text once it is shown, else empty. A window that goes
	// while the server is looked through fails the lookup: it is tried again.
	std::string answer_dialog()
	{
		constexpr unsigned long key_return = 0xff0d;
		try
		{
			const Vyn::Test::XWindowId box = client->wait_for_window("Uncaught exception", 0);
			const std::vector<Vyn::Test::XWindowId> parts = box ? client->children(box) : std::vector<Vyn::Test::XWindowId>();
			if(parts.empty())
				return std::string();
			const std::string text = client->name(parts.front());
			client->send_key(box, key_return, true);
			return text;
		}
		catch(const std::runtime_error&)
		{
			return std::string();
		}
	}
};

TEST_F(ProgramTest, RecordsTheSequenceFromBlackToBlack)
{
	DemoRun run;
	run.start(silent({"--record-frames", "out.raw"}), variables());
	const Outcome outcome = finish(run, recording_limit);
	ASSERT_EQ(outcome.code, 0) << outcome.dialog << run.text("err");
	EXPECT_EQ(run.text("err"), "");

	Recording recording(run.dir/"out.raw");
	EXPECT_EQ(recording.size()%frame_bytes, 0u);
	// The sequence's last segment ends at beat 24: the frame that passes it is the last.
	const unsigned last = first_frame_at(24);
	ASSERT_EQ(recording.frames(), last+1);

	// Opaque black at first, then faded in over beats 0 to 2, and out again
	// over 20 to 24.
	EXPECT_EQ(recording.summary(0).max_value, 0u);
	EXPECT_LT(recording.summary(1).max_value, 16u);
	for(unsigned frame: {first_frame_at(2), first_frame_at(19)})
		EXPECT_GT(recording.summary(frame).max_value, 100u) << frame;
	EXPECT_EQ(recording.summary(last).max_value, 0u);

	// The cairn's spawn over beats 8 to 16 shows in those beats' frames only.
	const struct
	{
		unsigned frame;
		bool shown;
	} cairn[] = {
		{first_frame_at(8)-1, false},
		{first_frame_at(8), true},
		{first_frame_at(16)-1, true},
		{first_frame_at(16), false},
	};
	for(const auto& c: cairn)
		EXPECT_EQ(recording.summary(c.frame).cairn_pixels>100, c.shown) << c.frame;

	// "x" is spawned twice, at the identity placement, and moved by one
	// animate from beat 4: the one box leaves its place and none stays behind.
	const FrameSummary resting = recording.summary(first_frame_at(3));
	const FrameSummary moved = recording.summary(first_frame_at(4.5));
	ASSERT_GT(resting.box_pixels, 100u);
	ASSERT_GT(moved.box_pixels, 100u);
	EXPECT_LT(moved.box_right, resting.box_left);
	EXPECT_NEAR(double(moved.box_pixels), double(resting.box_pixels), 0.25*resting.box_pixels);
}

TEST_F(ProgramTest, SeekingPastTheLastBeatEndsAtOnce)
{
	// 20 s are beat 30.00003, beyond the sequence's 24 beats: one black frame.
	DemoRun run;
	run.start(silent({"--seek", "20", "--record-frames", "out.raw"}), variables());
	const Outcome outcome = finish(run, short_run_limit);
	ASSERT_EQ(outcome.code, 0) << outcome.dialog << run.text("err");
	Recording recording(run.dir/"out.raw");
	ASSERT_EQ(recording.size(), frame_bytes);
	EXPECT_EQ(recording.summary(0).max_value, 0u);
}

TEST_F(ProgramTest, PlaysTheMusicOnTheNullOutput)
{
	/* From beat 21 (14 s) to the end, with the music started 14 s into the
	track; 10 frames a second, since each frame clears the shadow map's 4096 x
	4096 depth texture, which takes the software renderer most of a frame. */
	DemoRun run;
	run.start({"-w160x90", "--no-vsync", "--fps", "10", "--seek", "14"}, variables());
	const Outcome outcome = finish(run, short_run_limit);
	EXPECT_EQ(outcome.code, 0) << outcome.dialog;
	EXPECT_EQ(run.text("err"), "");

	// Without "data" the pack is read: the last three of the full data set's 96 beats.
	DemoRun packed;
	fs::remove_all(packed.dir/"data");
	fs::create_symlink(VYN_DATA_PACK, packed.dir/"velvetmoor2019.qzt");
	packed.start({"-w160x90", "--no-vsync", "--fps", "10", "--seek", "62"}, variables());
	const Outcome packed_outcome = finish(packed, packed_run_limit);
	EXPECT_EQ(packed_outcome.code, 0) << packed_outcome.dialog;
	EXPECT_EQ(packed.text("err"), "");
}

TEST_F(ProgramTest, AMissingSequenceIsShownInTheErrorDialog)
{
	DemoRun run("velvetmoor2019.seq");
	run.start(silent({}), variables());
	const Outcome outcome = finish(run, short_run_limit);
	EXPECT_EQ(outcome.dialog, "Vyn::IO::file_not_found:\nvelvetmoor2019.seq");
	EXPECT_EQ(outcome.code, 124);
	EXPECT_EQ(run.text("err"), "");
}

} // namespace
