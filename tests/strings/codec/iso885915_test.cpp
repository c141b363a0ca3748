/*
 * Tests the ISO-8859-15 codec at the eight bytes where it differs from ISO-8859-1, which decode to
 * letters such as U+20AC at 0xA4, while other bytes such as 0xE9 keep their Latin-1 code point.
 */
#include "strings/codec/iso885915.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "strings/codec/except.h"

using namespace Vyn::StringCodec;
using testing::ThrowsMessage;

namespace {

TEST(Iso885915Test, EightChangedPositions)
{
	const std::string changed = "\xA4\xA6\xA8\xB4\xB8\xBC\xBD\xBE";
	const CodePointString letters{ 0x20AC, 0x0160, 0x0161, 0x017D, 0x017E, 0x0152, 0x0153, 0x0178 };
	EXPECT_EQ(Iso885915::Decoder(ERRORS_THROW).decode(changed + "A\xE9"), (letters + CodePointString{ 'A', 0xE9 }));
	EXPECT_EQ(Iso885915::Encoder(ERRORS_THROW).encode(letters + CodePointString{ 'A', 0xE9 }), changed + "A\xE9");
}

TEST(Iso885915Test, DisplacedCodePointsAreNotEncodable)
{
	const CodePointString displaced{ 0xA4, 0xA6, 0xA8, 0xB4, 0xB8, 0xBC, 0xBD, 0xBE };
	// The Latin-1 code points of those eight bytes have no byte here, so together with U+0100 they
	// give nine '?'.
	EXPECT_EQ(Iso885915::Encoder(ERRORS_TRANSLITERATE).encode(displaced + CodePointString{ 0x100 }), "?????????");
	EXPECT_THAT([]{ Iso885915::Encoder(ERRORS_THROW).encode(CodePointString{ 0xA4 }); },
		ThrowsMessage<invalid_character>("U+00A4 (ISO-8859-15)"));
}

} // namespace
