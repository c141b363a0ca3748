// Tests of the decoding libraries' error messages.
#include <gtest/gtest.h>

#include "al/sound_errors.h"

using namespace Vyn::AL;

TEST(SoundErrors, VorbisfileCodesHaveTheirTexts)
{
	struct Case { int code; const char* text; };
	// -2 and 0 have no text of their own, so they fall back to "Unknown error" with the code.
	for(const Case& c: { Case{ -1, "No data available" }, Case{ -3, "Missing or corrupt data" },
		Case{ -128, "Read error" }, Case{ -129, "Internal inconsistency" }, Case{ -130, "Not implemented" },
		Case{ -131, "Invalid argument" }, Case{ -132, "Not Vorbis data" }, Case{ -133, "Corrupt Vorbis header" },
		Case{ -134, "Unsupported version" }, Case{ -137, "Bad link" }, Case{ -138, "Stream is not seekable" },
		Case{ -2, "Unknown error (-2)" }, Case{ 0, "Unknown error (0)" } })
	{
		SCOPED_TRACE(c.code);
		EXPECT_EQ(ogg_error_text(c.code), c.text);
	}
}

TEST(SoundErrors, MessagesNameTheFunction)
{
	// The message is the function name, a colon and the text for the code.
	EXPECT_STREQ(ogg_error("ov_open_callbacks", -132).what(), "ov_open_callbacks: Not Vorbis data");
	EXPECT_STREQ(ogg_error("ov_read", -2).what(), "ov_read: Unknown error (-2)");
	// mp3 codes have no table here, so the message holds just the number.
	EXPECT_STREQ(mp3_error("mad_frame_decode", 49).what(), "mad_frame_decode: 49");
}
