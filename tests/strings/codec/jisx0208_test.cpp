/*
 * Tests the JIS X 0208 codec, which uses two bytes from 0x21 to 0x7E per character, and its ku-ten
 * table functions: kuten_to_unicode gives NO_CHARACTER for a position outside 1..94 and 0 for an
 * unassigned cell, and unicode_to_kuten gives a KuTen that tests false when the code point has no
 * cell.
 */
#include "strings/codec/jisx0208.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "strings/codec/except.h"

using namespace Vyn::StringCodec;
using testing::ThrowsMessage;

namespace {

TEST(JisX0208Test, DecodesAndEncodes)
{
	// Each byte minus 0x20 gives ku or ten, so 30 21 is ku 16, ten 1, which decodes to U+4E9C.
	const std::string bytes = "\x21\x21\x30\x21\x21\x40\x24\x22\x74\x26";
	const CodePointString cps{ 0x3000, 0x4E9C, 0x5C, 0x3042, 0x7199 };
	EXPECT_EQ(JisX0208::Decoder(ERRORS_THROW).decode(bytes), cps);
	EXPECT_EQ(JisX0208::Encoder(ERRORS_THROW).encode(cps), bytes);
}

// Decoding and encoding tables are exact inverses over all assigned cells.
TEST(JisX0208Test, TablesAreInverse)
{
	// Every assigned cell must map back to the same ku and ten, and there must be 6879 of them.
	unsigned assigned = 0;
	for(unsigned short ku = 1; ku <= 94; ++ku)
		for(unsigned short ten = 1; ten <= 94; ++ten)
		{
			KuTen kt{ ku, ten };
			CodePoint cp = kuten_to_unicode(kt);
			if(!cp)
				continue;
			++assigned;
			KuTen back = unicode_to_kuten(cp);
			ASSERT_EQ(back.ku, ku);
			ASSERT_EQ(back.ten, ten);
		}
	EXPECT_EQ(assigned, 6879u);
}

TEST(JisX0208Test, Positions)
{
	EXPECT_EQ(kuten_to_unicode(KuTen{ 0, 1 }), NO_CHARACTER);
	EXPECT_EQ(kuten_to_unicode(KuTen{ 1, 95 }), NO_CHARACTER);
	EXPECT_EQ(kuten_to_unicode(KuTen{ 2, 15 }), 0u);
	EXPECT_EQ(kuten_to_unicode(KuTen{ 94, 94 }), 0u);
	EXPECT_FALSE(unicode_to_kuten(0x1F600));
	// U+13000 shares its low 16 bits with the assigned U+3000, so this checks that the lookup does
	// not drop the high bits.
	EXPECT_FALSE(unicode_to_kuten(0x10000 + 0x3000));
	EXPECT_FALSE(unicode_to_kuten('A'));
	EXPECT_TRUE(unicode_to_kuten(0x3000));
	EXPECT_FALSE((KuTen{ 1, 0 }));
}

TEST(JisX0208Test, DecodeErrors)
{
	struct Case { const char* name; std::string bytes; std::string message; CodePointString ignored; };
	// When ignoring, the bad pair or trailing byte is dropped and the valid pair 21 21 still
	// decodes to U+3000.
	const Case cases[] = {
		{ "unassigned", "\x22\x2F\x21\x21", "22 2F (undefined JIS X 0208 character)", { 0x3000 } },
		{ "second byte out of range", "\x21\x7F\x21\x21", "21 7F (invalid JIS X 0208 ku-ten)", { 0x3000 } },
		{ "first byte out of range", "\xA1\xA1\x21\x21", "A1 A1 (invalid JIS X 0208 ku-ten)", { 0x3000 } },
		{ "one byte left", "\x21\x21\x21", "21 (incomplete JIS X 0208 character)", { 0x3000 } },
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_THAT([&]{ JisX0208::Decoder(ERRORS_THROW).decode(c.bytes); }, ThrowsMessage<invalid_sequence>(c.message));
		EXPECT_EQ(JisX0208::Decoder(ERRORS_IGNORE).decode(c.bytes), c.ignored);
	}
}

TEST(JisX0208Test, EncodeErrors)
{
	EXPECT_THAT([]{ JisX0208::Encoder(ERRORS_THROW).encode(CodePointString{ 0x1F600 }); },
		ThrowsMessage<invalid_character>("U+1F600 (JIS X 0208)"));
	// Transliteration writes a two-byte cell, not a single '?' byte.
	EXPECT_EQ(JisX0208::Encoder(ERRORS_TRANSLITERATE).encode(CodePointString{ 'A' }), "\x21\x29");
}

} // namespace
