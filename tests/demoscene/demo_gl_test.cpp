/*
 * Tests Demo on the GL harness's window: frame steps with and without a fixed rate, frame-rate
 * checks, the registry of named things, seeking by time, the end signal, music streamed at the
 * sequencer's time, and animations on beat time. DemoStepTest adds a 1000-beat segment, so the
 * sequence outlasts every tick. DemoMusicTest opens OpenAL Soft's null output and serves an Ogg
 * file under an .mp3 name, plus a text file that is no sound.
 */
#include "demoscene/demo.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "al/sound_decoder.h"
#include "al/sound_errors.h"
#include "al/source.h"
#include "core/demangle.h"
#include "demo_fixture.h"
#include "demoscene/detail/steady_clock.h"
#include "io/stream_errors.h"
#include "gl/placeable.h"
#include "recording_action.h"
#include "tests/gl/animation/line_animation.h"

using namespace Vyn;
using namespace Vyn::DemoScene;
using namespace DemoSceneTest;
using ::testing::ElementsAre;

namespace {

// Demangled names match the text that type_mismatch messages hold.
std::string type_name(const std::type_info& type)
{
	return Debug::demangle(type.name());
}

class DemoStepTest: public DemoTest
{
protected:
	Calls ignored;
	// Records into a list that no test reads; the segment exists only to keep the sequence
	// running.
	RecordingAction long_segment{"long", ignored};

	// Without an unfinished segment the sequence ends in its first tick.
	void keep_running()
	{
		demo->get_sequencer().add_action(long_segment, 0, 1000);
	}
};

} // namespace

TEST_F(DemoStepTest, TheFirstFrameStepsByZeroAndAFixedRateByItsInterval)
{
	Calls calls;
	RecordingAction clock("clock", calls);
	demo->get_sequencer().add_static_action(clock);
	keep_running();
	// At 50 fps a frame is 20 ms, which is 0.04 beats at the default 120 beats per minute.
	demo->set_fps(50);

	// Taking the time before and after the first tick bounds when the next frame is due.
	const Time::Instant before = DemoScene::Detail::steady_now();
	demo->tick();
	const Time::Instant after = DemoScene::Detail::steady_now();
	// The replay from beat -1 to the start, then a step of zero.
	EXPECT_THAT(calls_with(calls, "tick"), ElementsAre("clock tick 0 1", "clock tick 0 0"));
	// The frame's start plus the interval.
	const Time::Instant first_due = demo->get_next_frame_time();
	EXPECT_GE(first_due, before+Time::msec*20.0);
	EXPECT_LE(first_due, after+Time::msec*20.0);

	calls.clear();
	demo->tick();
	demo->tick();
	// 20 ms a frame at 120 beats per minute, however long the frames took.
	EXPECT_THAT(calls_with(calls, "tick"), ElementsAre("clock tick 0.04 0.04", "clock tick 0.08 0.04"));
	// The due time only moves forward across frames.
	EXPECT_GE(demo->get_next_frame_time()-first_due, Time::zero);
}

TEST_F(DemoStepTest, WithoutAFixedRateTheStepIsTheTimeBetweenFrames)
{
	keep_running();
	demo->tick();
	EXPECT_EQ(demo->get_sequencer().get_current_beat(), 0.0f);
	// At 120 beats per minute a beat is 500 ms, so a sleep of 60 ms is at least 0.12 beats.
	std::this_thread::sleep_for(std::chrono::milliseconds(60));
	demo->tick();
	// 60 ms or more at half a second a beat.
	EXPECT_GE(demo->get_sequencer().get_current_beat(), 0.12f);
	// With no fixed rate, the next frame time stays at zero.
	EXPECT_EQ(demo->get_next_frame_time(), Time::Instant(0));
}

TEST_F(DemoTest, FrameRatesMustGiveAnInterval)
{
	// Each of these rates throws invalid_argument: zero, negative, NaN, infinite, very large and
	// very small.
	for(float fps: { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 2e6f, 1e-20f })
	{
		SCOPED_TRACE(fps);
		EXPECT_THROW(demo->set_fps(fps), std::invalid_argument);
	}
}

TEST_F(DemoTest, ThingsAreReadAsTheExactPointerTypeTheyWereAddedAs)
{
	// "window" was added as a GL::View*, so reading it as that type gives the window view.
	EXPECT_EQ(demo->get_thing<GL::View>("window"), &demo->get_window_view());
	try
	{
		// Reading it as the derived WindowView throws, even though the object is one; the message
		// names the expected pointer type, then the actual one.
		demo->get_thing<GL::WindowView>("window");
		ADD_FAILURE() << "no type_mismatch";
	}
	catch(const type_mismatch& error)
	{
		EXPECT_EQ(std::string(error.what()), "expected: "+type_name(typeid(GL::WindowView*))
			+"\nactual: "+type_name(typeid(GL::View*)));
	}
	EXPECT_THROW(demo->get_thing<GL::View>("stage"), key_error);

	int first = 1;
	int second = 2;
	demo->add_thing("counter", &first);
	// Adding a name again replaces the earlier pointer.
	demo->add_thing("counter", &second);
	EXPECT_EQ(demo->get_thing<int>("counter"), &second);
	// A null pointer is stored and read back as it is.
	demo->add_thing<GL::View>("window", nullptr);
	EXPECT_EQ(demo->get_thing<GL::View>("window"), nullptr);
}

TEST_F(DemoTest, SeekGoesToTheBeatOfTheTime)
{
	demo->get_sequencer().set_beats_per_minute(90);
	// At 90 beats per minute the beat length is truncated to 666666 µs, so 10,000,000 / 666666
	// gives 15.000015 beats rather than 15.
	demo->seek(Time::sec*10);
	EXPECT_EQ(demo->get_sequencer().get_current_beat(), 15.000015f);
	try
	{
		// A negative time throws a logic_error whose message is "Sequencer::seek".
		demo->seek(Time::sec*-1);
		ADD_FAILURE() << "no exception";
	}
	catch(const std::logic_error& error)
	{
		EXPECT_STREQ(error.what(), "Sequencer::seek");
	}
}

TEST_F(DemoTest, TheSequencersEndIsTheDemosEnd)
{
	unsigned finished = 0;
	demo->signal_finished.connect([&finished]{ ++finished; });
	// With no actions, the first tick ends the sequence and the signal fires once.
	demo->tick();
	EXPECT_EQ(finished, 1u);
}

class DemoMusicTest: public DemoTest
{
protected:
	void SetUp() override
	{
		DemoTest::SetUp();
		if(IsSkipped() || HasFatalFailure())
			return;
		// open_audio may skip the test, so the checks that follow it return early.
		open_audio();
		if(IsSkipped() || HasFatalFailure())
			return;
		// Chosen by its first bytes, not by its name.
		add_fixture("music.mp3", VYN_TEST_DATA_DIR "/long.ogg");
		// Lets set_music be given a file that opens but holds no sound.
		add_file("notes.txt", "not a sound at all");
	}

	// True only while a source exists and is in the AL_PLAYING state.
	bool playing() const { return demo->music_source && demo->music_source->get_state()==AL_PLAYING; }
};

TEST_F(DemoMusicTest, WithoutMusicEnabledNothingIsOpened)
{
	// Without enable_music, set_music opens nothing; even a missing file raises no error.
	demo->set_music("music.mp3");
	demo->set_music("missing.ogg");
	EXPECT_EQ(demo->music_decoder, nullptr);
	EXPECT_EQ(demo->music_source, nullptr);
}

TEST_F(DemoMusicTest, AtBeatZeroTheMusicStartsFromItsBeginning)
{
	demo->enable_music();
	demo->enable_music();
	demo->tick();
	demo->set_music("music.mp3");
	ASSERT_NE(demo->music_decoder, nullptr);
	// Starting from 1 shows that music_position wrote the 0.
	unsigned position = 1;
	EXPECT_TRUE(demo->music_position(position));
	EXPECT_EQ(position, 0u);
	EXPECT_TRUE(playing());
	demo->tick();
}

TEST_F(DemoMusicTest, AfterASeekTheMusicStartsAtTheSequencesTime)
{
	demo->enable_music();
	demo->get_sequencer().set_beats_per_minute(90);
	demo->get_sequencer().seek(15);
	demo->set_music("music.mp3");
	ASSERT_NE(demo->music_decoder, nullptr);

	// The truncated beat length makes 15 beats 9.99999 s.
	unsigned position = 0;
	ASSERT_TRUE(demo->music_position(position));
	// Counts two bytes for each sample frame, as the position is compared in bytes.
	const unsigned bytes_per_second = demo->music_decoder->get_frequency()*2;
	// 15 beats of 666666 µs is 9.99999 s, so the position sits just below 10 s of bytes.
	EXPECT_NEAR(position, 9.99999*bytes_per_second, 1.0);
	EXPECT_LT(position, 10*bytes_per_second);
	EXPECT_TRUE(playing());
}

TEST_F(DemoMusicTest, PastTheEndTheMusicStaysSilent)
{
	demo->enable_music();
	demo->get_sequencer().seek(40);  // 20 s at 120 beats per minute
	demo->set_music("music.mp3");
	EXPECT_NE(demo->music_decoder, nullptr);
	// 20 s is past the track's end, so nothing plays, even after a tick.
	EXPECT_FALSE(playing());
	demo->tick();
	EXPECT_FALSE(playing());
}

TEST_F(DemoMusicTest, AFailedOpenLeavesNoTrack)
{
	demo->enable_music();
	demo->set_music("music.mp3");
	// A failed open also drops the track that was open before: the decoder and the I/O both become
	// null.
	EXPECT_THROW(demo->set_music("missing.ogg"), IO::file_not_found);
	EXPECT_EQ(demo->music_decoder, nullptr);
	EXPECT_EQ(demo->music_io, nullptr);
	// The text file is rejected by its content and throws unsupported_sound.
	EXPECT_THROW(demo->set_music("notes.txt"), AL::unsupported_sound);
	EXPECT_EQ(demo->music_decoder, nullptr);
	EXPECT_EQ(demo->music_io, nullptr);
	EXPECT_FALSE(playing());
	// The streamer still works for the next track.
	demo->tick();
	demo->set_music("music.mp3");
	EXPECT_TRUE(playing());
}

TEST_F(DemoStepTest, AnimationsRunOnBeatTime)
{
	keep_running();
	GL::Testing::LineAnimation line(100, Time::sec*100);
	GL::Placeable placeable;
	demo->get_animation_player().play(placeable, line.animation, 1);
	demo->get_sequencer().set_beats_per_minute(90);
	// At 1 fps every frame after the first is one second.
	demo->set_fps(1);

	// The first frame replays from beat -1: one beat, one second.
	demo->tick();
	// The animation's clock counts beats as seconds: the replay from beat -1 moves element 12 of
	// the matrix to 1, and a one-second frame at 90 beats per minute adds 1.5 more, giving 2.5.
	EXPECT_FLOAT_EQ(placeable.get_matrix()[12], 1);
	// A second is 1.5 beats at 90 beats per minute.
	demo->tick();
	EXPECT_FLOAT_EQ(placeable.get_matrix()[12], 2.5f);
}
