/*
 * Checks the UTF-8 decoder and encoder under the three error policies: throw, ignore and
 * transliterate. A table of malformed inputs drives one parameterized test. For each policy, that
 * test checks both the result of decode_char and how far it moved the iterator. The other tests
 * cover valid characters of each length, bad sequences inside text, agreement between whole-string
 * and per-character calls, the end of input, and code points the encoder refuses.
 */
#include "strings/codec/utf8.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "strings/codec/except.h"

using namespace Vyn::StringCodec;
using testing::ThrowsMessage;

namespace {

// One malformed input, with the exception text expected under ERRORS_THROW and the number of bytes
// the other two policies step over.
struct BadSequence
{
	const char* name;
	std::string bytes;
	std::string message;
	std::size_t consumed;  // bytes skipped when not throwing
};

class Utf8BadSequence: public testing::TestWithParam<BadSequence> { };

TEST_P(Utf8BadSequence, ThrowsWithoutMovingAndSkipsOtherwise)
{
	const BadSequence& c = GetParam();

	Utf8::Decoder thrower(ERRORS_THROW);
	auto it = c.bytes.cbegin();
	// The lambda takes it by reference, so the next check sees any advance made before the throw;
	// a throwing decode must leave the iterator at the start.
	EXPECT_THAT([&]{ thrower.decode_char(c.bytes, it); }, ThrowsMessage<invalid_sequence>(c.message));
	EXPECT_EQ(it, c.bytes.cbegin());

	Utf8::Decoder ignorer(ERRORS_IGNORE);
	it = c.bytes.cbegin();
	EXPECT_EQ(ignorer.decode_char(c.bytes, it), NO_CHARACTER);
	EXPECT_EQ(it - c.bytes.cbegin(), static_cast<std::ptrdiff_t>(c.consumed));

	Utf8::Decoder replacer(ERRORS_TRANSLITERATE);
	it = c.bytes.cbegin();
	EXPECT_EQ(replacer.decode_char(c.bytes, it), 0xFFFDu);
	EXPECT_EQ(it - c.bytes.cbegin(), static_cast<std::ptrdiff_t>(c.consumed));
}

// consumed equals the input length in every case except CutByOtherByte, where only the two bytes
// before the letter are stepped over and the letter is left for the next call.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8BadSequence, testing::Values(
	BadSequence{ "Overlong2", "\xC0\xAF", "C0 AF (denormalized UTF-8 sequence)", 2 },
	BadSequence{ "Overlong3", "\xE0\x80\x80", "E0 80 80 (denormalized UTF-8 sequence)", 3 },
	BadSequence{ "Overlong4", "\xF0\x8F\xBF\xBF", "F0 8F BF BF (denormalized UTF-8 sequence)", 4 },
	BadSequence{ "EightByteForm", "\xFF\xBF\xBF\xBF\xBF\xBF\xBF\xBF",
		"FF BF BF BF BF BF BF BF (denormalized UTF-8 sequence)", 8 },
	BadSequence{ "Surrogate", "\xED\xA0\x80", "ED A0 80 (undefined UTF-8 character)", 3 },
	BadSequence{ "NonCharacterFFFE", "\xEF\xBF\xBE", "EF BF BE (undefined UTF-8 character)", 3 },
	BadSequence{ "NonCharacterPlane1", "\xF0\x9F\xBF\xBF", "F0 9F BF BF (undefined UTF-8 character)", 4 },
	BadSequence{ "LastOfLastPlane", "\xF4\x8F\xBF\xBF", "F4 8F BF BF (undefined UTF-8 character)", 4 },
	BadSequence{ "AboveMax", "\xF4\x90\x80\x80", "F4 90 80 80 (undefined UTF-8 character)", 4 },
	BadSequence{ "FiveByteForm", "\xF8\x88\x80\x80\x80", "F8 88 80 80 80 (undefined UTF-8 character)", 5 },
	BadSequence{ "CutByOtherByte", "\xE2\x82" "A", "E2 82 (incomplete UTF-8 character)", 2 },
	BadSequence{ "CutByEnd", "\xF0\x9F\x98", "F0 9F 98 (incomplete UTF-8 character)", 3 },
	BadSequence{ "LeadAtEnd", "\xC3", "C3 (incomplete UTF-8 character)", 1 },
	BadSequence{ "StrayHead", "\x80", "80 (stray UTF-8 head byte)", 1 }),
	[](const testing::TestParamInfo<BadSequence>& info){ return info.param.name; });

TEST(Utf8Test, DecodesEveryLength)
{
	Utf8::Decoder decoder(ERRORS_THROW);
	EXPECT_EQ(decoder.decode("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBD\xEF\xB7\x90"),
		(CodePointString{ 0x41, 0xE9, 0x20AC, 0x1F600, 0x10FFFD, 0xFDD0 }));
}

// The three bad runs are the CutByOtherByte, Overlong2 and StrayHead inputs from the table. Each
// becomes nothing when ignored and one U+FFFD when transliterated, and the letter after the cut
// sequence still decodes.
TEST(Utf8Test, BadSequencesInsideText)
{
	const std::string bytes = "x\xE2\x82" "A\xC0\xAF" "b\x80";
	EXPECT_EQ(Utf8::Decoder(ERRORS_IGNORE).decode(bytes), (CodePointString{ 'x', 'A', 'b' }));
	EXPECT_EQ(Utf8::Decoder(ERRORS_TRANSLITERATE).decode(bytes),
		(CodePointString{ 'x', 0xFFFD, 'A', 0xFFFD, 'b', 0xFFFD }));
}

// The whole-string forms take shortcuts; they must agree with the per-character forms.
TEST(Utf8Test, WholeStringsMatchCharacterByCharacter)
{
	std::string bytes;
	for(int i = 0; i < 300; ++i)
		bytes += "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
	CodePointString expected;
	Utf8::Decoder decoder(ERRORS_THROW);
	// Each call advances it past one character; on this valid input the loop lands exactly on
	// cend.
	for(auto it = bytes.cbegin(); it != bytes.cend(); )
		expected += decoder.decode_char(bytes, it);
	EXPECT_EQ(decoder.decode(bytes), expected);

	std::string encoded;
	Utf8::Encoder encoder(ERRORS_THROW);
	for(CodePoint cp: expected)
		encoder.encode_char(cp, encoded);
	EXPECT_EQ(encoder.encode(expected), encoded);

	CodePointString partial;
	// A stray continuation byte between two copies makes decode throw after it has already
	// appended the first copy to partial.
	EXPECT_THROW(decoder.decode(bytes + "\x80" + bytes, partial), invalid_sequence);
	EXPECT_EQ(partial, expected);
}

// End of input is not an error: even the throwing decoder returns NO_CHARACTER and leaves the
// iterator where it was.
TEST(Utf8Test, DecodeCharAtEndReturnsNothing)
{
	const std::string bytes;
	auto it = bytes.cbegin();
	EXPECT_EQ(Utf8::Decoder(ERRORS_THROW).decode_char(bytes, it), NO_CHARACTER);
	EXPECT_EQ(it, bytes.cbegin());
}

TEST(Utf8Test, EncodesEveryLength)
{
	Utf8::Encoder encoder(ERRORS_THROW);
	// Neighbouring values straddle each length boundary: 0x7F and 0x80 go from one byte to two,
	// 0x7FF and 0x800 from two to three, and 0xFFFD and 0x10000 from three to four.
	EXPECT_EQ(encoder.encode(CodePointString{ 0x7F, 0x80, 0x7FF, 0x800, 0xFFFD, 0x10000, 0x10FFFD }),
		"\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBD\xF0\x90\x80\x80\xF4\x8F\xBF\xBD");
}

TEST(Utf8Test, UnencodableCodePoints)
{
	// The last two code points of every plane, U+10FFFF included, are not encodable.
	const CodePointString bad{ 0xD800, 0xDFFF, 0xFFFE, 0xFFFF, 0x1FFFF, 0x10FFFF, 0x110000 };
	for(CodePoint cp: bad)
	{
		SCOPED_TRACE(cp);
		// out starts non-empty so the checks show that encode_char appends instead of overwriting;
		// the ignoring call leaves it "a", and the replacing call then appends to that.
		std::string out = "a";
		Utf8::Encoder(ERRORS_IGNORE).encode_char(cp, out);
		EXPECT_EQ(out, "a");
		Utf8::Encoder(ERRORS_TRANSLITERATE).encode_char(cp, out);
		EXPECT_EQ(out, "a\xEF\xBF\xBD");
	}
	std::string out;
	EXPECT_THAT([&]{ Utf8::Encoder(ERRORS_THROW).encode_char(0xD800, out); },
		ThrowsMessage<invalid_character>("U+D800 (UTF-8)"));
	EXPECT_THAT([&]{ Utf8::Encoder(ERRORS_THROW).encode_char(0x110000, out); },
		ThrowsMessage<invalid_character>("U+110000 (UTF-8)"));
}

} // namespace
