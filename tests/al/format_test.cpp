// Tests of the translation between OpenAL formats, sample sizes and channel counts.
#include <gtest/gtest.h>

#include <stdexcept>

#include "al/format.h"
#include "tests/al/sound_test_support.h"

using namespace Vyn::AL;
using Vyn::AL::Test::thrown_message;

// Each case ties a sample size and channel count to a format, and the frame size to their product:
// 2 bytes times 2 channels gives 4. Both directions of the mapping are checked.
TEST(Format, TheFourFormatsRoundTrip)
{
	struct Case { unsigned sample_size, channels, frame_size; ALenum format; };
	for(const Case& c: { Case{ 1, 1, 1, 0x1100 }, Case{ 2, 1, 2, 0x1101 }, Case{ 1, 2, 2, 0x1102 }, Case{ 2, 2, 4, 0x1103 } })
	{
		SCOPED_TRACE(c.format);
		EXPECT_EQ(create_format(c.sample_size, c.channels), c.format);
		EXPECT_EQ(get_sample_size(c.format), c.sample_size);
		EXPECT_EQ(get_n_channels(c.format), c.channels);
		EXPECT_EQ(get_frame_size(c.format), c.frame_size);
	}
}

TEST(Format, ValuesOutsideTheTableThrowWithTheFunctionName)
{
	EXPECT_EQ(thrown_message<std::invalid_argument>([] { create_format(3, 1); }), "create_format");
	EXPECT_EQ(thrown_message<std::invalid_argument>([] { create_format(1, 3); }), "create_format");
	EXPECT_EQ(thrown_message<std::invalid_argument>([] { get_sample_size(0x1104); }), "get_sample_size");
	// get_frame_size is expected to report the name get_sample_size, not its own, for a format
	// outside the table.
	EXPECT_EQ(thrown_message<std::invalid_argument>([] { get_frame_size(0x1104); }), "get_sample_size");
	EXPECT_EQ(thrown_message<std::invalid_argument>([] { get_n_channels(0x10FF); }), "get_n_channels");
}
