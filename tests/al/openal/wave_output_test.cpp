// Tests of what the streamer plays, through OpenAL Soft's wave writer.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <AL/al.h>

#include "al/ogg_decoder.h"
#include "al/source.h"
#include "al/streamer.h"
#include "io/memory.h"
#include "tests/al/openal/openal_test.h"
#include "tests/al/sound_test_support.h"

using namespace Vyn;
using namespace Vyn::AL;
using Vyn::AL::Test::read_fixture;
using Vyn::AL::Test::wait_until;

namespace {

// 16-bit stereo at 44100 Hz: a square wave of 100 samples a period.
class SquareDecoder: public SoundDecoder
{
public:
	unsigned frames;
	unsigned position = 0;

	explicit SquareDecoder(unsigned frames_): frames(frames_)
	{
		freq = 44100;
		format = AL_FORMAT_STEREO16;
	}

	void seek(unsigned) override { }

	unsigned read(char* buffer, unsigned length) override
	{
		unsigned count = std::min(length/4, frames-position);
		for(unsigned i = 0; i<count; ++i, ++position)
		{
			const short value = (position/50)%2 ? -8000 : 8000;
			for(unsigned c = 0; c<2; ++c)
			{
				*buffer++ = value&0xFF;
				*buffer++ = (value>>8)&0xFF;
			}
		}
		if(!count)
			eof_flag = true;
		return count*4;
	}
};

unsigned count_loud(const std::vector<short>& samples)
{
	unsigned loud = 0;
	for(short sample: samples)
		if(std::abs(sample)>1000)
			++loud;
	return loud;
}

} // namespace

class WaveOutputTest: public Vyn::AL::Test::WaveOutputTest
{
protected:
	// Ticks every 10 ms until the music has played out.
	bool play_out(Streamer& streamer, Source& source)
	{
		return wait_until([&] {
			streamer.tick();
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
			return source.get_state()==AL_STOPPED && source.get_buffers_queued()==0;
		}, std::chrono::seconds(20));
	}
};

TEST_F(WaveOutputTest, TheFileHoldsTheTone)
{
	const std::string bytes = read_fixture("mono.ogg");
	IO::Memory stream(bytes.data(), bytes.size());
	OggDecoder decoder(stream);
	{
		Source source;
		Streamer streamer(source);
		streamer.play(decoder);
		ASSERT_TRUE(play_out(streamer, source));
	}

	// Half a second of 440 Hz, played at 44100 Hz.
	const std::vector<short> left = recorded_channel(0);
	unsigned first = 0;
	while(first<left.size() && std::abs(left[first])<1000)
		++first;
	ASSERT_LT(first+22050, left.size());
	unsigned crossings = 0;
	for(unsigned i = first+1; i<first+22050; ++i)
		if(left[i-1]<0 && left[i]>=0)
			++crossings;
	EXPECT_NEAR(crossings, 220, 3);
	EXPECT_NEAR(count_loud(left), 22050*0.9, 22050*0.1);
}

// A stall longer than the queue lets the source run dry; the music then goes
// on where it stopped, with nothing decoded left out.
TEST_F(WaveOutputTest, StallSkipsNoMusic)
{
	SquareDecoder decoder(44100*3);
	{
		Source source;
		Streamer streamer(source);
		streamer.play(decoder);
		for(int i = 0; i<25; ++i)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
			streamer.tick();
		}
		ASSERT_TRUE(wait_until([&] { return source.get_state()==AL_STOPPED; }));
		std::this_thread::sleep_for(std::chrono::milliseconds(200));

		// Only ticks that restart the dry source play the rest out.
		ASSERT_TRUE(play_out(streamer, source));
	}

	EXPECT_NEAR(count_loud(recorded_channel(0)), decoder.frames, decoder.frames/200);
}
