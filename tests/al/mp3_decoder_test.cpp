// Tests of MPEG audio decoding over the engine's streams.
#include <gtest/gtest.h>

#include <stdexcept>

#include "al/detail/mad_state.h"
#include "al/format.h"
#include "al/mp3_decoder.h"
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

// The MPEG-1 layer III frames of a file that holds nothing else.
unsigned count_layer3_frames(const std::string& bytes)
{
	static const unsigned kbps[16] = { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0 };
	static const unsigned rates[4] = { 44100, 48000, 32000, 0 };
	unsigned frames = 0;
	for(std::size_t at = 0; at+4<=bytes.size(); ++frames)
	{
		const unsigned char* header = reinterpret_cast<const unsigned char*>(bytes.data()+at);
		if(header[0]!=0xFF || (header[1]&0xFE)!=0xFA)
			throw std::runtime_error("not an MPEG-1 layer III frame");
		at += 144000*kbps[header[2]>>4]/rates[(header[2]>>2)&3]+((header[2]>>1)&1);
	}
	return frames;
}

std::string without_id3_tag(const std::string& bytes)
{
	auto at = [&bytes](unsigned i) { return static_cast<unsigned char>(bytes[i]); };
	return bytes.substr(10+(at(6)<<21|at(7)<<14|at(8)<<7|at(9)));
}

/* An ID3v2.3 tag around the body whose header declares the size, in the
syncsafe form of 7 bits a byte. */
std::string id3v2_tag(const std::string& body, unsigned size)
{
	std::string tag("ID3\x03\x00\x00", 6);
	for(unsigned shift: { 21, 14, 7, 0 })
		tag += static_cast<char>((size>>shift)&0x7F);
	return tag+body;
}

/* Frames of 72 bytes that say MPEG 2.5 layer III, 8 kbit/s, 8000 Hz, mono:
a run of headers any check of the next frame accepts. */
std::string false_frames(unsigned count)
{
	std::string frames;
	for(unsigned i = 0; i<count; ++i)
		frames += std::string("\xFF\xE3\x18\xC4", 4)+std::string(68, '\0');
	return frames;
}

/* Free-format frames (no bitrate in the header) of MPEG-1 layer III, 44100 Hz,
mono, 417 bytes apart: 128 kbit/s. */
std::string free_format_frames(unsigned count)
{
	std::string frames;
	for(unsigned i = 0; i<count; ++i)
		frames += std::string("\xFF\xFB\x00\xC0", 4)+std::string(413, '\0');
	return frames;
}

std::string decode_fixture(const std::string& name)
{
	const std::string bytes = read_fixture(name);
	IO::Memory stream(bytes.data(), bytes.size());
	Mp3Decoder decoder(stream);
	return decode_all(decoder);
}

} // namespace

TEST(Mp3Decoder, SamplesConvertRoundedAndClipped)
{
	struct Case { std::int32_t fixed; int pcm; };
	for(const Case& c: { Case{ 0x10000000, 32767 }, Case{ -0x10000000, -32768 }, Case{ 0x0FFFF000, 32767 },
		Case{ 0x1000, 1 }, Case{ 0x0FFF, 0 }, Case{ -0x1000, 0 }, Case{ -0x1001, -1 }, Case{ 0x7FFFFFFF, 32767 } })
	{
		SCOPED_TRACE(c.fixed);
		EXPECT_EQ(Detail::scale_mad_sample(c.fixed), c.pcm);
	}
}

TEST(Mp3Decoder, StereoFileReadsWholeSampleFramesToTheLastFrame)
{
	const std::string bytes = read_fixture("stereo.mp3");
	IO::Memory stream(bytes.data(), bytes.size());
	Mp3Decoder decoder(stream);
	EXPECT_EQ(decoder.get_format(), 0x1103);
	EXPECT_EQ(decoder.get_frequency(), 44100u);
	EXPECT_EQ(decoder.get_size(), 0u);

	char block[6];
	EXPECT_EQ(decoder.read(block, 6), 4u);
	EXPECT_EQ(decoder.read(block, 3), 0u);
	EXPECT_FALSE(decoder.eof());

	// Every frame decodes, the last one too.
	EXPECT_EQ(decode_all(decoder).size()+4, count_layer3_frames(bytes)*1152*4);
	EXPECT_TRUE(decoder.eof());
}

TEST(Mp3Decoder, OtherLayersAndRates)
{
	struct Case { const char* name; ALenum format; unsigned frequency; unsigned frame_samples; };
	for(const Case& c: { Case{ "mono_22050.mp3", AL_FORMAT_MONO16, 22050, 576 }, Case{ "layer2.mp2", AL_FORMAT_STEREO16, 44100, 1152 } })
	{
		SCOPED_TRACE(c.name);
		const std::string bytes = read_fixture(c.name);
		IO::Memory stream(bytes.data(), bytes.size());
		Mp3Decoder decoder(stream);
		EXPECT_EQ(decoder.get_format(), c.format);
		EXPECT_EQ(decoder.get_frequency(), c.frequency);
		const std::size_t pcm_size = decode_all(decoder).size();
		EXPECT_GT(pcm_size, 0u);
		EXPECT_EQ(pcm_size%(c.frame_samples*get_frame_size(c.format)), 0u);
	}
}

TEST(Mp3Decoder, Id3TagIsPassedOver)
{
	const std::string tagged = read_fixture("id3.mp3");
	ASSERT_EQ(tagged.compare(0, 3, "ID3"), 0);
	IO::Memory stream(tagged.data(), tagged.size());
	Mp3Decoder decoder(stream);
	EXPECT_EQ(decoder.get_format(), AL_FORMAT_STEREO16);
	EXPECT_EQ(decoder.get_frequency(), 44100u);

	const std::string untagged = without_id3_tag(tagged);
	IO::Memory untagged_stream(untagged.data(), untagged.size());
	Mp3Decoder untagged_decoder(untagged_stream);
	const std::string pcm = decode_all(decoder);
	EXPECT_GT(pcm.size(), 0u);
	EXPECT_TRUE(same_pcm(pcm, decode_all(untagged_decoder)));
}

/* Pictures whose bytes look like frame headers, in the tag or in a second tag
directly behind it that the first one's size does not cover. */
TEST(Mp3Decoder, CoverArtKeepsTheFormatAndTheAudio)
{
	const std::string untagged = decode_fixture("short.mp3");
	for(const char* name: { "cover_png.mp3", "cover_png_2.mp3", "cover_jpeg.mp3", "cover_jpeg_small.mp3", "two_tags.mp3" })
	{
		SCOPED_TRACE(name);
		const std::string bytes = read_fixture(name);
		IO::Memory stream(bytes.data(), bytes.size());
		Mp3Decoder decoder(stream);
		EXPECT_EQ(decoder.get_frequency(), 44100u);
		EXPECT_EQ(decoder.get_format(), AL_FORMAT_STEREO16);
		EXPECT_TRUE(same_pcm(decode_all(decoder), untagged));
	}
}

/* Bytes in front of the audio that hold frame headers: the format and the
samples stay those of the audio alone. */
TEST(Mp3Decoder, FalseHeadersBeforeTheAudioArePassedOver)
{
	// 257 bytes, 0x201 if the tag's size were read as a plain number.
	const std::string tag_body = false_frames(3)+std::string(41, '\0');
	struct Case { const char* name; std::string prefix; };
	const std::string tag_of_false_frames = id3v2_tag(tag_body, tag_body.size());
	for(const Case& c: { Case{ "a tag of false frames", tag_of_false_frames },
		// Tags stacked by re-tagging: each is passed over by its size.
		Case{ "a tag of false frames behind another tag", id3v2_tag(std::string(10, '\0'), 10)+tag_of_false_frames },
		// The sync of the real frame behind it is no confirmation.
		Case{ "a false frame", false_frames(1) },
		// libmad measures the first frame by the second.
		Case{ "two free-format frames", free_format_frames(2) } })
	{
		SCOPED_TRACE(c.name);
		const std::string bytes = c.prefix+read_fixture("short.mp3");
		IO::Memory stream(bytes.data(), bytes.size());
		Mp3Decoder decoder(stream);
		EXPECT_EQ(decoder.get_frequency(), 44100u);
		EXPECT_EQ(decoder.get_format(), AL_FORMAT_STEREO16);
		const std::string audio = decode_fixture("short.mp3");
		EXPECT_TRUE(same_pcm(decode_all(decoder), audio));
		decoder.rewind();
		EXPECT_TRUE(same_pcm(decode_all(decoder), audio));
	}
}

TEST(Mp3Decoder, TrickledStreamsGiveTheSamePcm)
{
	for(const char* name: { "stereo.mp3", "id3.mp3", "layer2.mp2", "cover_png.mp3", "two_tags.mp3" })
	{
		SCOPED_TRACE(name);
		const std::string bytes = read_fixture(name);
		TrickleStream trickle(bytes, 3);
		Mp3Decoder decoder(trickle);
		EXPECT_TRUE(same_pcm(decode_all(decoder, 1000), decode_fixture(name)));
	}
}

TEST(Mp3Decoder, NoFramesIsNoData)
{
	const std::string id3_only = id3v2_tag(std::string(10, '\0'), 10);
	// The largest size a tag can declare, over a whole file.
	const std::string tag_past_the_end = id3v2_tag(false_frames(3), 0x0FFFFFFF)+read_fixture("short.mp3");
	for(const std::string& bytes: { id3_only, tag_past_the_end, id3_only+tag_past_the_end, std::string(), std::string("\xFF\xFB", 2), std::string(2000, '\xFF') })
	{
		SCOPED_TRACE(bytes.size());
		IO::Memory stream(bytes.data(), bytes.size());
		EXPECT_EQ(thrown_message<std::runtime_error>([&] { Mp3Decoder decoder(stream); }), "no mp3 data");
	}
}

TEST(Mp3Decoder, SeekBelowOneFrameRestarts)
{
	const std::string bytes = read_fixture("id3.mp3");
	IO::Memory stream(bytes.data(), bytes.size());
	Mp3Decoder decoder(stream);
	const std::string straight = decode_all(decoder);
	EXPECT_TRUE(decoder.eof());

	for(unsigned position: { 0u, 3u })
	{
		decoder.seek(position);
		EXPECT_TRUE(same_pcm(decode_all(decoder), straight));
		EXPECT_TRUE(decoder.eof());
	}
}

/* After a seek the decoder delivers the rest of the data from the target
sample on, and from the next frame on exactly what a straight decode gives. */
TEST(Mp3Decoder, SeekLandsOnTheSampleAndMatchesFromTheNextFrame)
{
	struct Case { const char* name; unsigned frame_samples; unsigned target; };
	for(const Case& c: { Case{ "stereo.mp3", 1152, 1152 }, Case{ "stereo.mp3", 1152, 5000 }, Case{ "stereo.mp3", 1152, 20000 },
		Case{ "stereo.mp3", 1152, 38000 }, Case{ "mono_22050.mp3", 576, 576 }, Case{ "mono_22050.mp3", 576, 7000 },
		Case{ "layer2.mp2", 1152, 10000 }, Case{ "cover_png.mp3", 1152, 5000 } })
	{
		SCOPED_TRACE(std::string(c.name)+" at "+std::to_string(c.target));
		const std::string bytes = read_fixture(c.name);
		IO::Memory stream(bytes.data(), bytes.size());
		Mp3Decoder decoder(stream);
		const unsigned frame_size = get_frame_size(decoder.get_format());
		const std::string straight = decode_all(decoder);
		ASSERT_LT(c.target*frame_size, straight.size());

		decoder.seek(c.target*frame_size);
		const std::string rest = decode_all(decoder);
		EXPECT_EQ(rest.size(), straight.size()-c.target*frame_size);
		const unsigned next_frame = (c.target/c.frame_samples+1)*c.frame_samples;
		EXPECT_TRUE(same_pcm(rest.substr((next_frame-c.target)*frame_size), straight.substr(next_frame*frame_size)));
	}
}
