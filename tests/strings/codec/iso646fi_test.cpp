/*
 * Tests the Finnish ISO 646 codec, where nine ASCII punctuation bytes stand for letters;
 * LETTER_BYTES and LETTERS pair up by position, so '[' is U+00C4 and '~' is U+00FC.
 */
#include "strings/codec/iso646fi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "strings/codec/except.h"

using namespace Vyn::StringCodec;
using testing::ThrowsMessage;

namespace {

const std::string LETTER_BYTES = "[]\\^{}`|~";
const CodePointString LETTERS{ 0xC4, 0xC5, 0xD6, 0xDC, 0xE4, 0xE5, 0xE9, 0xF6, 0xFC };

TEST(Iso646FiTest, LettersTakeThePlaceOfPunctuation)
{
	EXPECT_EQ(Iso646Fi::Decoder(ERRORS_THROW).decode(LETTER_BYTES + "A"), LETTERS + CodePointString{ 'A' });
	EXPECT_EQ(Iso646Fi::Encoder(ERRORS_THROW).encode(LETTERS + CodePointString{ 'A' }), LETTER_BYTES + "A");
}

TEST(Iso646FiTest, DisplacedPunctuationAndHighBytes)
{
	// U+00C5 encodes first, and the error names '[' because its byte belongs to a letter.
	EXPECT_THAT([]{ Iso646Fi::Encoder(ERRORS_THROW).encode(CodePointString{ 0xC5, '[' }); },
		ThrowsMessage<invalid_character>("U+005B (ISO-646-FI)"));
	const CodePointString punctuation{ '[', ']', '\\', '^', '{', '}', '`', '|', '~', 0x80 };
	// The nine displaced marks and U+0080 each become '?'.
	EXPECT_EQ(Iso646Fi::Encoder(ERRORS_TRANSLITERATE).encode(punctuation), "??????????");

	// Bytes above 0x7F are undefined.
	EXPECT_THAT([]{ Iso646Fi::Decoder(ERRORS_THROW).decode("\xC4"); },
		ThrowsMessage<invalid_sequence>("C4 (undefined ISO-646-FI character)"));
	EXPECT_EQ(Iso646Fi::Decoder(ERRORS_IGNORE).decode("a\x80" "b"), (CodePointString{ 'a', 'b' }));
}

} // namespace
