/*
 * Checks the single-byte Windows-1252 codec. Every assigned byte must decode and encode back
 * unchanged, and the five unassigned bytes are rejected or replaced. Code points with no byte are
 * rejected or become '?'.
 */
#include "strings/codec/windows1252.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "strings/codec/except.h"

using namespace Vyn::StringCodec;
using testing::ThrowsMessage;

namespace {

TEST(Windows1252Test, RoundTripsEveryAssignedByte)
{
	std::string bytes;
	// Skips the five unassigned bytes, leaving 251, so each index past 0x80 is the byte minus the
	// gaps before it.
	for(unsigned i = 0; i < 256; ++i)
		if(i != 0x81 && i != 0x8D && i != 0x8F && i != 0x90 && i != 0x9D)
			bytes += static_cast<char>(i);
	CodePointString cps = Windows1252::Decoder(ERRORS_THROW).decode(bytes);
	ASSERT_EQ(cps.size(), 251u);
	EXPECT_EQ(cps[0x80], 0x20ACu);
	EXPECT_EQ(cps[0x8B], 0x0152u);  // byte 0x8C, after the gap at 0x81
	EXPECT_EQ(cps[0x9A], 0x0178u);  // byte 0x9F, after all five gaps
	EXPECT_EQ(cps.back(), 0xFFu);
	EXPECT_EQ(Windows1252::Encoder(ERRORS_THROW).encode(cps), bytes);
}

TEST(Windows1252Test, UnassignedBytesAndC1Controls)
{
	for(char byte: std::string("\x81\x8D\x8F\x90\x9D"))
	{
		SCOPED_TRACE(static_cast<unsigned char>(byte));
		EXPECT_THROW(Windows1252::Decoder(ERRORS_THROW).decode(std::string(1, byte)), invalid_sequence);
	}
	EXPECT_THAT([]{ Windows1252::Decoder(ERRORS_THROW).decode("\x81"); },
		ThrowsMessage<invalid_sequence>("81 (undefined Windows-1252 character)"));
	EXPECT_EQ(Windows1252::Decoder(ERRORS_TRANSLITERATE).decode("\x90"), CodePointString{ 0xFFFD });

	EXPECT_THAT([]{ Windows1252::Encoder(ERRORS_THROW).encode(CodePointString{ 0x81 }); },
		ThrowsMessage<invalid_character>("U+0081 (Windows-1252)"));
	// Transliteration on encode writes '?' instead of U+FFFD; code points 0x80 and 0x9F have no
	// byte, since the bytes 0x80 and 0x9F decode to other code points.
	EXPECT_EQ(Windows1252::Encoder(ERRORS_TRANSLITERATE).encode(CodePointString{ 0x80, 0x9F, 0x3000 }), "???");
}

} // namespace
