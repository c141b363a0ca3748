// Tests of Ogg Vorbis decoding over the engine's streams.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "al/format.h"
#include "al/ogg_decoder.h"
#include "al/sound_errors.h"
#include "io/memory.h"
#include "tests/al/sound_test_support.h"

using namespace Vyn;
using namespace Vyn::AL;
using Vyn::AL::Test::TrickleStream;
using Vyn::AL::Test::decode_all;
using Vyn::AL::Test::read_fixture;
using Vyn::AL::Test::same_pcm;
using Vyn::AL::Test::thrown_message;

namespace {

// Upward zero crossings per second of one channel of 16-bit PCM.
double tone_frequency(const std::string& pcm, unsigned channels, unsigned channel, unsigned rate)
{
	// Integer division gives whole frames only, at 2 bytes a sample; for example 176400 bytes of
	// stereo give 176400/(2*2) = 44100 frames, and a trailing partial frame is left out.
	const unsigned frames = pcm.size()/(2*channels);
	unsigned crossings = 0;
	int previous = 0;
	for(unsigned i = 0; i<frames; ++i)
	{
		// Samples are interleaved, so frame i holds channel c at sample index i*channels+c, two
		// bytes each.
		const unsigned at = (i*channels+channel)*2;
		// Low byte first, then high byte; the cast to short restores the sign of the 16-bit value.
		int sample = static_cast<short>(static_cast<unsigned char>(pcm[at])|(static_cast<unsigned char>(pcm[at+1])<<8));
		// Only rising crossings count, one per period of a tone; previous starts at 0, so the
		// first sample can never count.
		if(previous<0 && sample>=0)
			++crossings;
		previous = sample;
	}
	// Crossings per frame times frames per second; for example 440 crossings over 44100 frames at
	// 44100 Hz give 440 Hz.
	return crossings*static_cast<double>(rate)/frames;
}

} // namespace

TEST(OggDecoder, StereoFileDecodesToItsTones)
{
	const std::string bytes = read_fixture("stereo.ogg");
	IO::Memory stream(bytes.data(), bytes.size());
	OggDecoder decoder(stream);
	EXPECT_EQ(decoder.get_frequency(), 44100u);
	EXPECT_EQ(decoder.get_format(), 0x1103);
	// One second of 16-bit stereo: 44100 frames of 4 bytes each, known before any decoding.
	EXPECT_EQ(decoder.get_size(), 44100u*4);

	const std::string pcm = decode_all(decoder);
	EXPECT_EQ(pcm.size(), decoder.get_size());
	EXPECT_TRUE(decoder.eof());
	// The left channel holds 440 Hz and the right 660 Hz, each within 5 Hz.
	EXPECT_NEAR(tone_frequency(pcm, 2, 0, 44100), 440, 5);
	EXPECT_NEAR(tone_frequency(pcm, 2, 1, 44100), 660, 5);
}

TEST(OggDecoder, MonoSeekDropsAPartialFrame)
{
	const std::string bytes = read_fixture("mono.ogg");
	IO::Memory stream(bytes.data(), bytes.size());
	OggDecoder decoder(stream);
	EXPECT_EQ(decoder.get_format(), AL_FORMAT_MONO16);
	EXPECT_EQ(get_frame_size(decoder.get_format()), 2u);
	const std::string straight = decode_all(decoder);

	// Byte 1001 lies inside the frame at bytes 1000 to 1001, so decoding resumes at byte 1000, the
	// start of that frame.
	decoder.seek(1001);
	EXPECT_TRUE(same_pcm(decode_all(decoder), straight.substr(1000)));
}

TEST(OggDecoder, EndFlagStaysAfterRewind)
{
	const std::string bytes = read_fixture("mono.ogg");
	IO::Memory stream(bytes.data(), bytes.size());
	OggDecoder decoder(stream);
	char block[4096];
	while(decoder.read(block, sizeof(block))) { }
	EXPECT_TRUE(decoder.eof());
	EXPECT_EQ(decoder.read(block, sizeof(block)), 0u);

	// The test expects eof() to stay true after rewind, while read still returns data again.
	decoder.rewind();
	EXPECT_TRUE(decoder.eof());
	EXPECT_GT(decoder.read(block, sizeof(block)), 0u);
}

TEST(OggDecoder, TrickledStreamsGiveTheSamePcm)
{
	for(const char* name: { "stereo.ogg", "chained.ogg", "chained_one_page_first.ogg" })
	{
		SCOPED_TRACE(name);
		const std::string bytes = read_fixture(name);
		TrickleStream whole(bytes);
		// Each stream read delivers at most 3 bytes, so every page crosses many reads.
		TrickleStream trickle(bytes, 3);
		OggDecoder whole_decoder(whole);
		OggDecoder trickle_decoder(trickle);
		// The block sizes differ as well, 1000 bytes against 4096, so neither the stream read size
		// nor the block size may change the PCM.
		EXPECT_TRUE(same_pcm(decode_all(trickle_decoder, 1000), decode_all(whole_decoder)));
	}
}

/* Size and data are those of all links from the opening on, also when the
first link's audio is all on its first page. */
TEST(OggDecoder, ChainDecodesWholeFromTheStart)
{
	struct Case { const char* name; unsigned frames; };
	// Frames of the first link plus the second; for example 110250+22050 = 132300 frames, or
	// 529200 bytes of stereo.
	for(const Case& c: { Case{ "chained.ogg", 110250+22050 }, Case{ "chained_one_page_first.ogg", 13230+22050 } })
	{
		SCOPED_TRACE(c.name);
		const std::string bytes = read_fixture(c.name);
		IO::Memory stream(bytes.data(), bytes.size());
		OggDecoder decoder(stream);
		EXPECT_EQ(decoder.get_size(), c.frames*4);
		const std::string pcm = decode_all(decoder);
		EXPECT_EQ(pcm.size(), c.frames*4);
		// Rewinding after the end must replay every link from the first one, not only the last
		// link.
		decoder.rewind();
		EXPECT_TRUE(same_pcm(pcm, decode_all(decoder)));
	}
}

TEST(OggDecoder, ChainOfAnotherFormatIsRefused)
{
	for(const char* name: { "chained_mono.ogg", "chained_22050.ogg" })
	{
		SCOPED_TRACE(name);
		const std::string bytes = read_fixture(name);
		IO::Memory stream(bytes.data(), bytes.size());
		// The check runs while the decoder is being built, so construction itself throws, and the
		// message names link 1.
		EXPECT_EQ(thrown_message<ogg_error>([&] { OggDecoder decoder(stream); }), "ov_info: Link 1 differs in channels or rate");
	}
}

TEST(OggDecoder, BadDataFailsToOpen)
{
	// The "OggS" prefix followed by 60 filler bytes, so it opens as Ogg but holds no Vorbis
	// stream.
	const std::string not_vorbis = "OggS"+std::string(60, '\x5A');
	IO::Memory stream(not_vorbis.data(), not_vorbis.size());
	EXPECT_EQ(thrown_message<ogg_error>([&] { OggDecoder decoder(stream); }), "ov_open_callbacks: Not Vorbis data");

	const std::string three = read_fixture("three_channels.ogg");
	IO::Memory three_stream(three.data(), three.size());
	// Three channels have no format here, so create_format throws std::invalid_argument instead of
	// an ogg_error.
	EXPECT_EQ(thrown_message<std::invalid_argument>([&] { OggDecoder decoder(three_stream); }), "create_format");
}

TEST(OggDecoder, StreamFailuresComeOutAsThemselves)
{
	const std::string bytes = read_fixture("stereo.ogg");
	TrickleStream opening(bytes, 512);
	// Each read asks for up to 512 bytes, so the very first read from offset 0 already passes
	// offset 100 and throws inside the constructor.
	opening.fail_at = 100;
	EXPECT_EQ(thrown_message<std::runtime_error>([&] { OggDecoder decoder(opening); }), "stream gone");

	TrickleStream reading(bytes, 512);
	OggDecoder decoder(reading);
	// Set only after opening; from then on every read of one or more bytes passes offset 0, so the
	// next stream read throws and must come out of decoder.read unchanged.
	reading.fail_at = 0;
	char block[4096];
	EXPECT_EQ(thrown_message<std::runtime_error>([&] { while(decoder.read(block, sizeof(block))) { } }), "stream gone");
}
