/*
 * Tests behaviour shared by the codecs: how a requested error mode combines with the codec's own,
 * the appending overloads of decode and encode, output kept before an exception, detection, error
 * message formats, and, for every name in ALL_CODECS, that decode_char stays within its input on
 * truncated and random bytes. Codecs, encoders and decoders come from factory calls and are owned
 * through std::unique_ptr.
 */
#include "strings/codec/codec.h"

#include <memory>
#include <random>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "strings/codec/ascii.h"
#include "strings/codec/except.h"
#include "strings/codec/lookup.h"
#include "strings/codec/utf8.h"

using namespace Vyn::StringCodec;
using namespace std::string_literals;
using testing::ThrowsMessage;

namespace {

// Behaviour shows the mode: U+00E9 is not ASCII.
std::string encode_e_acute(Codec::Encoder& encoder)
{
	// Returns "thrown" when the encoder throws, "" when it drops the character and "e" when it
	// transliterates it.
	try
	{
		return encoder.encode(CodePointString{ 0xE9 });
	}
	catch(const invalid_character&)
	{
		return "thrown";
	}
}

TEST(CodecTest, ModeResolution)
{
	struct Case { ErrorMode codec_mode; ErrorMode requested; const char* result; };
	// ERRORS_DEFAULT as the request takes the codec's mode, and default on both sides means
	// throwing; any other request overrides the codec.
	const Case cases[] = {
		{ ERRORS_DEFAULT, ERRORS_DEFAULT, "thrown" },
		{ ERRORS_IGNORE, ERRORS_DEFAULT, "" },
		{ ERRORS_TRANSLITERATE, ERRORS_DEFAULT, "e" },
		{ ERRORS_IGNORE, ERRORS_THROW, "thrown" },
		{ ERRORS_THROW, ERRORS_TRANSLITERATE, "e" },
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.codec_mode * 10 + c.requested);
		Ascii codec(c.codec_mode);
		std::unique_ptr<Codec::Encoder> encoder(codec.create_encoder(c.requested));
		EXPECT_EQ(encode_e_acute(*encoder), c.result);
	}
	// An encoder built directly with ERRORS_DEFAULT throws as well.
	Ascii::Encoder direct(ERRORS_DEFAULT);
	EXPECT_EQ(encode_e_acute(direct), "thrown");
}

TEST(CodecTest, WholeStringsAppend)
{
	Utf8::Decoder decoder(ERRORS_THROW);
	CodePointString cps{ 'x' };
	// The two-argument form appends after the existing 'x' rather than replacing it.
	decoder.decode("\xC3\xA9", cps);
	EXPECT_EQ(cps, (CodePointString{ 'x', 0xE9 }));
	EXPECT_EQ(decoder.decode(""), CodePointString());

	Utf8::Encoder encoder(ERRORS_THROW);
	std::string bytes = "x";
	encoder.encode(CodePointString{ 0xE9 }, bytes);
	EXPECT_EQ(bytes, "x\xC3\xA9");
}

TEST(CodecTest, OutputBeforeAFailureStays)
{
	Utf8::Encoder encoder(ERRORS_THROW);
	std::string bytes;
	// 'a' is written before U+D800 throws, and 'b' is never reached.
	EXPECT_THROW(encoder.encode(CodePointString{ 'a', 0xD800, 'b' }, bytes), invalid_character);
	EXPECT_EQ(bytes, "a");

	Utf8::Decoder decoder(ERRORS_THROW);
	CodePointString cps;
	EXPECT_THROW(decoder.decode("a\x80" "b", cps), invalid_sequence);
	EXPECT_EQ(cps, CodePointString{ 'a' });
}

TEST(CodecTest, Detect)
{
	Utf8 utf8;
	EXPECT_TRUE(utf8.detect(""));
	EXPECT_TRUE(utf8.detect("caf\xC3\xA9"));
	EXPECT_FALSE(utf8.detect("caf\xE9"));
	// Transliteration mode does not make ASCII detection accept a high byte.
	EXPECT_FALSE(Ascii(ERRORS_TRANSLITERATE).detect("\xE9"));
}

TEST(CodecTest, Messages)
{
	const std::string bytes = "\x00\x0A\xFF"s;
	// Bytes print as upper-case hex pairs joined by spaces; an empty range prints nothing.
	EXPECT_EQ(format_bytes(bytes.begin(), bytes.end()), "00 0A FF");
	EXPECT_EQ(format_bytes(bytes.begin(), bytes.begin()), "");
	EXPECT_STREQ(invalid_sequence(bytes.begin(), bytes.end(), "why").what(), "00 0A FF (why)");
	// Code points print with at least four hex digits and more when needed.
	EXPECT_STREQ(invalid_character(0x41, "X").what(), "U+0041 (X)");
	EXPECT_STREQ(invalid_character(0x1F600, "X").what(), "U+1F600 (X)");
	EXPECT_STREQ(invalid_character(0xFFFFFFFF, "X").what(), "U+FFFFFFFF (X)");

	// The reference extends the temporary's life; the cast shows codec_error derives from
	// std::runtime_error.
	const codec_error& base = invalid_character(0, "X");
	EXPECT_NE(dynamic_cast<const std::runtime_error*>(&base), nullptr);
}

const char* const ALL_CODECS[] = {
	"ASCII", "UTF-8", "UTF-16", "UTF-16-BE", "UTF-16-LE", "ISO-8859-1", "ISO-8859-15", "ISO-646-FI",
	"Windows-1252", "JIS X 0201", "JIS X 0208", "ISO-2022-JP"
};

/* Decodes bytes character by character: every call stays inside the input and
makes progress, and a thrown error leaves the iterator inside too.  Returns
what was decoded. */
CodePointString decode_within_bounds(Codec::Decoder& decoder, const std::string& bytes)
{
	CodePointString cps;
	auto it = bytes.cbegin();
	while(it != bytes.cend())
	{
		auto before = it;
		try
		{
			CodePoint cp = decoder.decode_char(bytes, it);
			// NO_CHARACTER means the call consumed input but yielded nothing, as when bytes are
			// ignored.
			if(cp != NO_CHARACTER)
				cps += cp;
		}
		catch(const codec_error&)
		{
			// After a throw only the bounds are checked, not progress, and decoding stops.
			EXPECT_GE(it, bytes.cbegin());
			EXPECT_LE(it, bytes.cend());
			break;
		}
		EXPECT_GT(it, before);
		EXPECT_LE(it, bytes.cend());
		// Stops on a stalled or overrun iterator so a faulty decoder cannot loop forever or read
		// further past the end.
		if(it <= before || it > bytes.cend())
			break;
	}
	return cps;
}

TEST(CodecTest, DecodersStayInsideTruncatedInput)
{
	const CodePointString text{ 'a', 0xE9, 0x3042, 0xA5, 0x20AC, 0x1F600, 0xFF71, 0x4E9C, 'z' };
	for(const char* name: ALL_CODECS)
		for(ErrorMode em: { ERRORS_THROW, ERRORS_IGNORE, ERRORS_TRANSLITERATE })
		{
			SCOPED_TRACE(std::string(name) + " mode " + std::to_string(em));
			std::unique_ptr<Codec> codec(create_codec(name));
			std::unique_ptr<Codec::Encoder> encoder(codec->create_encoder(ERRORS_IGNORE));
			// Encoding with ERRORS_IGNORE drops what a codec cannot represent, so each codec gets
			// text it can fully encode.
			const std::string full = encoder->encode(text);
			for(std::size_t length = 0; length <= full.size(); ++length)
			{
				// A fresh decoder per prefix keeps state from the previous prefix from carrying
				// over.
				std::unique_ptr<Codec::Decoder> decoder(codec->create_decoder(em));
				decode_within_bounds(*decoder, full.substr(0, length));
			}
		}
}

// Random bytes through every codec in every mode, then back.
TEST(CodecTest, ArbitraryBytesRoundTrip)
{
	// The explicit length 20 keeps the leading NUL and everything after it; the bytes include
	// ISO-2022-JP escape parts, UTF-8 lead bytes, UTF-16 surrogate halves and byte order marks.
	const std::string alphabet("\0\x1B$(@BJ!~\x7F\x80\xA1\xBF\xC3\xD8\xDC\xE2\xF0\xFE\xFF", 20);
	// A fixed seed makes every run draw the same inputs.
	std::mt19937 random(2024);
	for(int round = 0; round < 400; ++round)
	{
		std::string bytes(random() % 12, '\0');
		for(char& byte: bytes)
			byte = alphabet[random() % alphabet.size()];
		for(const char* name: ALL_CODECS)
			for(ErrorMode em: { ERRORS_THROW, ERRORS_IGNORE, ERRORS_TRANSLITERATE })
			{
				std::unique_ptr<Codec> codec(create_codec(name));
				std::unique_ptr<Codec::Decoder> decoder(codec->create_decoder(em));
				std::unique_ptr<Codec::Encoder> encoder(codec->create_encoder(ERRORS_TRANSLITERATE));
				encoder->encode(decode_within_bounds(*decoder, bytes));
			}
		// On the first round with a failure, reports the input bytes and ends the test.
		if(HasFailure())
			FAIL() << "input " << format_bytes(bytes.begin(), bytes.end());
	}
}

} // namespace
