// Tests of choosing a decoder by a stream's first bytes.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "al/mp3_decoder.h"
#include "al/ogg_decoder.h"
#include "al/sound_errors.h"
#include "io/file.h"
#include "io/memory.h"
#include "tests/al/sound_test_support.h"

using namespace Vyn;
using namespace Vyn::AL;
using Vyn::AL::Test::decode_all;
using Vyn::AL::Test::fixture_path;
using Vyn::AL::Test::read_fixture;
using Vyn::AL::Test::same_pcm;

namespace {

// "ogg", "mp3" or "unsupported" by the exception the choice ends in, with its message.
std::string outcome(const std::string& bytes)
{
	IO::Memory stream(bytes.data(), bytes.size());
	try
	{
		std::unique_ptr<SoundDecoder> decoder(SoundDecoder::open_io(stream));
		// Any decoder that is not an OggDecoder is reported as the mp3 decoder.
		return dynamic_cast<OggDecoder*>(decoder.get()) ? "ogg decoder" : "mp3 decoder";
	}
	catch(const ogg_error& error)
	{
		return std::string("ogg: ")+error.what();
	}
	catch(const unsupported_sound& error)
	{
		return std::string("unsupported: ")+error.what();
	}
	catch(const std::runtime_error& error)
	{
		return std::string("mp3: ")+error.what();
	}
}

} // namespace

TEST(SoundDecoder, DetectorsLookAtTheFirstBytes)
{
	struct Case { std::string prefix; bool ogg; bool mp3; };
	// Detection looks only at the leading bytes: "Ogg" and a lone 0xFF are too short, 0xFB and
	// 0xE0 pass as second bytes after 0xFF while 0xC0 and 0x1B do not, and "ID3" counts only at
	// offset 0.
	for(const Case& c: { Case{ "OggS", true, false }, Case{ "Ogg", false, false }, Case{ "\xFF\xFB", false, true },
		Case{ "\xFF\xE0", false, true }, Case{ "\xFF\xC0", false, false }, Case{ "\xFF", false, false },
		Case{ "ID3", false, true }, Case{ "ID", false, false }, Case{ std::string("\xFF\x1B\x44\x33", 4), false, false },
		Case{ "xID3", false, false } })
	{
		SCOPED_TRACE(c.prefix);
		EXPECT_EQ(OggDecoder::detect(c.prefix), c.ogg);
		EXPECT_EQ(Mp3Decoder::detect(c.prefix), c.mp3);
	}
}

TEST(SoundDecoder, OpenIoChoosesByThePrefix)
{
	struct Case { std::string bytes; std::string outcome; };
	// The message of unsupported_sound shows at most the first 8 bytes in hex, so the 16-byte RIFF
	// header is cut short, and empty input gives nothing after the colon.
	for(const Case& c: { Case{ read_fixture("stereo.ogg"), "ogg decoder" }, Case{ read_fixture("id3.mp3"), "mp3 decoder" },
		Case{ "OggS"+std::string(60, 'x'), "ogg: ov_open_callbacks: Not Vorbis data" },
		Case{ "\xFF\xFB", "mp3: no mp3 data" }, Case{ "ID3", "mp3: no mp3 data" },
		Case{ std::string("\xFF\x1B\x44\x33", 4), "unsupported: FF 1B 44 33" },
		Case{ "ABC", "unsupported: 41 42 43" }, Case{ "", "unsupported: " },
		Case{ std::string("RIFF\x24\x08\x00\x00WAVEfmt ", 16), "unsupported: 52 49 46 46 24 08 00 00" } })
	{
		SCOPED_TRACE(c.outcome);
		EXPECT_EQ(outcome(c.bytes), c.outcome);
	}
}

TEST(SoundDecoder, OpenIoStartsAtTheBeginning)
{
	const std::string bytes = read_fixture("stereo.ogg");
	IO::Memory stream(bytes.data(), bytes.size());
	std::unique_ptr<SoundDecoder> straight(SoundDecoder::open_io(stream));
	const std::string pcm = decode_all(*straight);
	// The first decoder is destroyed before the second one is opened over the same bytes.
	straight.reset();

	IO::Memory moved(bytes.data(), bytes.size());
	// The stream starts 100 bytes in, yet open_io must decode from byte 0.
	moved.seek(100, IO::FROM_BEGIN);
	std::unique_ptr<SoundDecoder> decoder(SoundDecoder::open_io(moved));
	EXPECT_TRUE(same_pcm(decode_all(*decoder), pcm));
}

TEST(SoundDecoder, OpenFileOwnsItsFile)
{
	std::unique_ptr<SoundDecoder> decoder(SoundDecoder::open_file(fixture_path("mono_22050.mp3")));
	EXPECT_EQ(decoder->get_frequency(), 22050u);
	EXPECT_GT(decode_all(*decoder).size(), 0u);

	EXPECT_THROW(SoundDecoder::open_file(fixture_path("missing.ogg")), IO::file_not_found);
	// A file that exists but holds no sound fails on its prefix, not on opening.
	EXPECT_THROW(SoundDecoder::open_file(fixture_path("../format_test.cpp")), unsupported_sound);
}
