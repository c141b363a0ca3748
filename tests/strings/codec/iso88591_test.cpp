/*
 * Tests the ISO-8859-1 codec: each byte 0 to 255 decodes to the equal code point and back, and
 * code points above U+00FF throw, become '?' or are dropped, depending on the error mode.
 */
#include "strings/codec/iso88591.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "strings/codec/except.h"

using namespace Vyn::StringCodec;
using testing::ThrowsMessage;

namespace {

TEST(Iso88591Test, EveryByteIsItsCodePoint)
{
	std::string bytes;
	CodePointString cps;
	for(unsigned i = 0; i < 256; ++i)
	{
		bytes += static_cast<char>(i);
		cps += i;
	}
	EXPECT_EQ(Iso88591::Decoder(ERRORS_THROW).decode(bytes), cps);
	EXPECT_EQ(Iso88591::Encoder(ERRORS_THROW).encode(cps), bytes);
}

TEST(Iso88591Test, EncodeErrors)
{
	EXPECT_THAT([]{ Iso88591::Encoder(ERRORS_THROW).encode(CodePointString{ 0x100 }); },
		ThrowsMessage<invalid_character>("U+0100 (ISO-8859-1)"));
	EXPECT_EQ(Iso88591::Encoder(ERRORS_TRANSLITERATE).encode(CodePointString{ 'a', 0x20AC }), "a?");
	EXPECT_EQ(Iso88591::Encoder(ERRORS_IGNORE).encode(CodePointString{ 'a', 0x20AC }), "a");
}

} // namespace
