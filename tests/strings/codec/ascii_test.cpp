/*
 * Tests the ASCII codec in each error mode: the decoder accepts bytes up to 0x7F, and the encoder
 * throws on, drops or transliterates code points outside that range.
 */
#include "strings/codec/ascii.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "strings/codec/except.h"

using namespace Vyn::StringCodec;
using testing::ThrowsMessage;

namespace {

TEST(AsciiTest, DecodesSevenBitBytesOnly)
{
	EXPECT_EQ(Ascii::Decoder(ERRORS_THROW).decode("A\x7F"), (CodePointString{ 'A', 0x7F }));
	EXPECT_THAT([]{ Ascii::Decoder(ERRORS_THROW).decode("A\x80"); },
		ThrowsMessage<invalid_sequence>("80 (undefined ASCII character)"));
	EXPECT_EQ(Ascii::Decoder(ERRORS_IGNORE).decode("A\xFF" "B"), (CodePointString{ 'A', 'B' }));
	// A single high byte becomes one U+FFFD when transliterating.
	EXPECT_EQ(Ascii::Decoder(ERRORS_TRANSLITERATE).decode("\xC3"), CodePointString{ 0xFFFD });
}

TEST(AsciiTest, EncodeErrors)
{
	EXPECT_THAT([]{ Ascii::Encoder(ERRORS_THROW).encode(CodePointString{ 0x80 }); },
		ThrowsMessage<invalid_character>("U+0080 (ASCII)"));
	EXPECT_EQ(Ascii::Encoder(ERRORS_IGNORE).encode(CodePointString{ 'a', 0xE9, 'b' }), "ab");
}

TEST(AsciiTest, TransliteratesLatin1Letters)
{
	Ascii::Encoder encoder(ERRORS_TRANSLITERATE);
	EXPECT_EQ(encoder.encode(CodePointString{ 0xC6, 'r', 0xF8, 's', 'k', 0xF8, 'b', 'i', 'n', 'g' }), "AEroskobing");
	// Code points with no ASCII look-alike become '?'.
	EXPECT_EQ(encoder.encode(CodePointString{ 0x20AC, 0xBF, 0x100 }), "???");

	std::string all_letters;
	// encode_char appends to all_letters, so the loop builds one string; Æ, æ and ß give two
	// letters each, while × and ÷ become x and /.
	for(CodePoint cp = 0xC0; cp <= 0xFF; ++cp)
		encoder.encode_char(cp, all_letters);
	EXPECT_EQ(all_letters,
		"AAAAAAAECEEEEIIII" "DNOOOOOxOUUUUYTss"
		"aaaaaaaeceeeeiiii" "dnooooo/ouuuuyty");
}

} // namespace
