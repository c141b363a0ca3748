/*
 * Tests the JIS X 0201 codec: bytes such as 'A' keep their ASCII meaning, 0x5C and 0x7E decode to
 * U+00A5 and U+203E, and 0xA1 to 0xDF give half-width katakana U+FF61 to U+FF9F.
 */
#include "strings/codec/jisx0201.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "strings/codec/except.h"

using namespace Vyn::StringCodec;
using testing::ThrowsMessage;

namespace {

TEST(JisX0201Test, RomanAndKatakana)
{
	const std::string bytes = "A\x5C\x7E\xA1\xB1\xDF";
	const CodePointString cps{ 'A', 0xA5, 0x203E, 0xFF61, 0xFF71, 0xFF9F };
	EXPECT_EQ(JisX0201::Decoder(ERRORS_THROW).decode(bytes), cps);
	EXPECT_EQ(JisX0201::Encoder(ERRORS_THROW).encode(cps), bytes);
}

TEST(JisX0201Test, Errors)
{
	// 0x80, 0xA0, 0xE0 and 0xFF lie just outside the defined ranges and are dropped when ignoring.
	for(char byte: std::string("\x80\xA0\xE0\xFF"))
	{
		SCOPED_TRACE(static_cast<unsigned char>(byte));
		EXPECT_EQ(JisX0201::Decoder(ERRORS_IGNORE).decode(std::string(1, byte)), CodePointString());
	}
	EXPECT_THAT([]{ JisX0201::Decoder(ERRORS_THROW).decode("\xA0"); },
		ThrowsMessage<invalid_sequence>("A0 (undefined JIS X 0201 character)"));

	EXPECT_THAT([]{ JisX0201::Encoder(ERRORS_THROW).encode(CodePointString{ '\\' }); },
		ThrowsMessage<invalid_character>("U+005C (JIS X 0201)"));
	// '~' and the code points just below and above the katakana range have no byte.
	EXPECT_EQ(JisX0201::Encoder(ERRORS_TRANSLITERATE).encode(CodePointString{ '~', 0xFF60, 0xFFA0 }), "???");
}

} // namespace
