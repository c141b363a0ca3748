// Tests of decoding whole sounds into memory.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "al/mp3_decoder.h"
#include "al/ogg_decoder.h"
#include "al/sound.h"
#include "io/memory.h"
#include "tests/al/sound_test_support.h"

using namespace Vyn;
using namespace Vyn::AL;
using Vyn::AL::Test::PatternDecoder;
using Vyn::AL::Test::decode_all;
using Vyn::AL::Test::fixture_path;
using Vyn::AL::Test::read_fixture;
using Vyn::AL::Test::same_pcm;

namespace {

std::string sound_bytes(const Sound& sound)
{
	// Copies exactly get_size bytes, so any NUL bytes in the PCM are kept.
	return std::string(sound.get_data(), sound.get_size());
}

std::string decode_fixture(const std::string& name)
{
	const std::string bytes = read_fixture(name);
	IO::Memory stream(bytes.data(), bytes.size());
	// open_io picks the decoder by the prefix, as Sound does.
	std::unique_ptr<SoundDecoder> decoder(SoundDecoder::open_io(stream));
	return decode_all(*decoder);
}

} // namespace

TEST(Sound, LoadsEveryFormatWhole)
{
	struct Case { const char* name; ALenum format; unsigned frequency; };
	for(const Case& c: { Case{ "stereo.ogg", AL_FORMAT_STEREO16, 44100 }, Case{ "chained.ogg", AL_FORMAT_STEREO16, 44100 },
		Case{ "stereo.mp3", AL_FORMAT_STEREO16, 44100 }, Case{ "mono_22050.mp3", AL_FORMAT_MONO16, 22050 } })
	{
		SCOPED_TRACE(c.name);
		Sound sound;
		sound.load_file(fixture_path(c.name));
		EXPECT_EQ(sound.get_format(), c.format);
		EXPECT_EQ(sound.get_frequency(), c.frequency);
		const std::string pcm = decode_fixture(c.name);
		// Rules out two empty results comparing equal.
		EXPECT_GT(pcm.size(), 20000u);
		EXPECT_TRUE(same_pcm(sound_bytes(sound), pcm));
	}
}

TEST(Sound, SecondLoadFromTheSameDecoderIsEmpty)
{
	const std::string bytes = read_fixture("mono.ogg");
	IO::Memory stream(bytes.data(), bytes.size());
	OggDecoder decoder(stream);
	Sound sound;
	sound.load_data(decoder);
	EXPECT_EQ(sound.get_size(), decoder.get_size());
	// The decoder is already at its end, so the second load reads nothing; the size becomes 0 but
	// the format is kept.
	sound.load_data(decoder);
	EXPECT_EQ(sound.get_size(), 0u);
	EXPECT_EQ(sound.get_format(), AL_FORMAT_MONO16);
}

TEST(Sound, DecoderSizeOnlyGuidesTheFirstAllocation)
{
	struct Case { unsigned total; unsigned reported_size; unsigned max_read; };
	// Reported sizes of 0, below the real size, far above it (0xFFFFFFF0 against 300 bytes) and an
	// empty decoder; reads of at most 1000 bytes in the first case.
	for(const Case& c: { Case{ 100000, 0, 1000 }, Case{ 100000, 50000, ~0u }, Case{ 300, 0xFFFFFFF0u, ~0u }, Case{ 0, 0, ~0u } })
	{
		SCOPED_TRACE(c.reported_size);
		PatternDecoder decoder(8000, AL_FORMAT_MONO8, c.total, c.reported_size);
		decoder.max_read = c.max_read;
		Sound sound;
		sound.load_data(decoder);
		ASSERT_EQ(sound.get_size(), c.total);
		for(unsigned i = 0; i<c.total; ++i)
			ASSERT_EQ(sound.get_data()[i], PatternDecoder::byte_at(i)) << i;
		// No single request may exceed 1<<23 = 8388608 bytes, even when the reported size is close
		// to 4 GiB.
		EXPECT_LE(decoder.largest_request, (1u<<23));
	}
}

TEST(Sound, LoadIoLeavesTheStreamToTheCaller)
{
	const std::string bytes = read_fixture("id3.mp3");
	IO::Memory stream(bytes.data(), bytes.size());
	Sound sound;
	sound.load_io(stream);
	EXPECT_TRUE(same_pcm(sound_bytes(sound), decode_fixture("id3.mp3")));
	// load_io neither closes nor consumes the stream for good: it can still seek back to 0.
	EXPECT_EQ(stream.seek(0, IO::FROM_BEGIN), 0);
}
