// Tests of the music streamer on the null output, which plays in real time;
// where a test looks at what is still to play, the output is held.
#include <memory>
#include <AL/al.h>
#include <dlfcn.h>

#include "al/ogg_decoder.h"
#include "al/source.h"
#include "al/streamer.h"
#include "io/memory.h"
#include "tests/al/openal/held_output.h"
#include "tests/al/openal/openal_test.h"
#include "tests/al/sound_test_support.h"

using namespace Vyn;
using namespace Vyn::AL;
using Vyn::AL::Test::HeldOutput;
using Vyn::AL::Test::PatternDecoder;
using Vyn::AL::Test::decode_all;
using Vyn::AL::Test::read_fixture;
using Vyn::AL::Test::wait_until;

namespace {

// 44096 bytes: a quarter of a second of 16-bit stereo at 44100 Hz.
constexpr unsigned chunk = 44096;

unsigned source_plays = 0;
// The next play returns only once the source has played its queue out, as
// after a stall of the thread that called it.
bool stall_after_play = false;

bool is_playing(ALuint source)
{
	ALint state = AL_INITIAL;
	alGetSourcei(source, AL_SOURCE_STATE, &state);
	return state==AL_PLAYING;
}

} // namespace

// The library's own, interposed: counts the plays and stalls when asked.
AL_API void AL_APIENTRY alSourcePlay(ALuint source)
{
	static const auto play = reinterpret_cast<void (*)(ALuint)>(dlsym(RTLD_NEXT, "alSourcePlay"));
	play(source);
	++source_plays;
	if(!stall_after_play)
		return;
	stall_after_play = false;
	wait_until([source] { return !is_playing(source); });
}

class StreamerTest: public Vyn::AL::Test::NullOutputTest
{
protected:
	// Ten seconds of 16-bit stereo at 44100 Hz.
	PatternDecoder long_decoder { 44100, AL_FORMAT_STEREO16, 44100*4*10 };
};

TEST_F(StreamerTest, PlayQueuesFourChunksAndPlays)
{
	const std::string bytes = read_fixture("stereo.ogg");
	IO::Memory stream(bytes.data(), bytes.size());
	OggDecoder decoder(stream);
	Source source;
	Streamer streamer(source);
	const HeldOutput held(*device);
	streamer.play(decoder);
	EXPECT_EQ(source.get_buffers_queued(), 4u);
	EXPECT_EQ(source.get_state(), AL_PLAYING);
	// Four chunks were taken from the second of sound.
	EXPECT_EQ(decode_all(decoder).size(), 44100u*4-4*chunk);
}

TEST_F(StreamerTest, DrySourceRestartsWithFreshChunks)
{
	Source source;
	Streamer streamer(source);
	streamer.play(long_decoder);
	ASSERT_TRUE(wait_until([&] { return source.get_state()==AL_STOPPED; }));
	EXPECT_EQ(source.get_buffers_processed(), 4u);

	const HeldOutput held(*device);
	streamer.tick();
	EXPECT_EQ(source.get_state(), AL_PLAYING);
	EXPECT_EQ(source.get_buffers_queued(), 4u);
	EXPECT_EQ(long_decoder.position, 8*chunk);
	// The fresh chunks are to play, not counted as done.
	EXPECT_EQ(source.get_buffers_processed(), 0u);
	streamer.tick();
	EXPECT_EQ(source.get_state(), AL_PLAYING);
	EXPECT_EQ(source.get_buffers_queued(), 4u);
}

TEST_F(StreamerTest, PausedSourceStaysPaused)
{
	Source source;
	Streamer streamer(source);
	const HeldOutput held(*device);
	streamer.play(long_decoder);
	source.pause();
	streamer.tick();
	EXPECT_EQ(source.get_state(), AL_PAUSED);
	EXPECT_EQ(source.get_buffers_queued(), 4u);
	streamer.play(long_decoder);
	EXPECT_EQ(source.get_state(), AL_PLAYING);
}

TEST_F(StreamerTest, AQueuePlayedOutDuringAStallIsNotPlayedAgain)
{
	Source source;
	Streamer streamer(source);
	PatternDecoder decoder(44100, AL_FORMAT_STEREO16, chunk/8);
	const unsigned plays_before = source_plays;
	stall_after_play = true;
	streamer.play(decoder);
	EXPECT_EQ(source_plays-plays_before, 1u);
	EXPECT_EQ(source.get_state(), AL_STOPPED);
}

TEST_F(StreamerTest, EndQueuesTheShortTailAndForgetsTheDecoder)
{
	Source source;
	Streamer streamer(source);
	auto decoder = std::make_unique<PatternDecoder>(44100, AL_FORMAT_STEREO16, 2*chunk+chunk/2);
	streamer.play(*decoder);
	EXPECT_EQ(source.get_buffers_queued(), 3u);
	EXPECT_TRUE(decoder->eof());
	// Forgotten: later ticks must not touch it.
	decoder.reset();
	streamer.tick();
	ASSERT_TRUE(wait_until([&] { return source.get_state()==AL_STOPPED; }));
	streamer.tick();
	EXPECT_EQ(source.get_buffers_queued(), 0u);
	EXPECT_EQ(source.get_state(), AL_STOPPED);
}

TEST_F(StreamerTest, DecoderFailureKeepsWhatWasQueued)
{
	Source source;
	Streamer streamer(source);
	const HeldOutput held(*device);
	PatternDecoder decoder(44100, AL_FORMAT_STEREO16, 10*chunk);
	decoder.throw_at = chunk+chunk/2;
	EXPECT_THROW(streamer.play(decoder), std::runtime_error);
	EXPECT_EQ(source.get_buffers_queued(), 1u);

	decoder.throw_at = ~0u;
	streamer.tick();
	EXPECT_EQ(source.get_buffers_queued(), 4u);
	EXPECT_EQ(source.get_state(), AL_PLAYING);
}

TEST_F(StreamerTest, StopForgetsTheDecoderAndTicksDropTheBuffers)
{
	Source source;
	Streamer streamer(source);
	streamer.play(long_decoder);
	streamer.stop();
	EXPECT_EQ(source.get_state(), AL_STOPPED);
	streamer.tick();
	EXPECT_EQ(source.get_buffers_queued(), 0u);
	EXPECT_EQ(long_decoder.position, 4*chunk);
}

TEST_F(StreamerTest, DestructorStopsAndDeletesEveryBuffer)
{
	Source source;
	{
		Streamer streamer(source);
		streamer.play(long_decoder);
	}
	EXPECT_EQ(source.get_state(), AL_STOPPED);
	EXPECT_EQ(source.get_buffers_queued(), 0u);
}
