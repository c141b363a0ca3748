// Level counts and level masks of texture storage, up to 32-level chains.
#include "gl/detail/mipmap_chain.h"

#include <gtest/gtest.h>

namespace {

using namespace Vyn::GL::Detail;

TEST(MipmapChain, Lengths)
{
	// Each expected count is floor(log2 size) + 1, with 0 for size 0: 256 gives 9 and 7 gives 3,
	// and the last two entries reach the 32-level limit.
	const unsigned sizes[][2] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 2 }, { 4, 3 }, { 7, 3 }, { 256, 9 },
		{ 0x80000000u, 32 }, { 0xFFFFFFFFu, 32 } };
	for(const auto& size: sizes)
		EXPECT_EQ(chain_length(size[0]), size[1]) << size[0];
}

TEST(MipmapChain, MasksOfEveryLevelCount)
{
	EXPECT_EQ(level_mask(0), 0u);
	EXPECT_EQ(level_mask(9), 0x1FFu);
	EXPECT_EQ(level_mask(31), 0x7FFFFFFFu);
	EXPECT_EQ(level_mask(32), 0xFFFFFFFFu);
	EXPECT_EQ(level_bit(31), 0x80000000u);
	// A 33rd level has no bit within 32 bits, so level_bit(32) is 0, while level_mask(32) sets all
	// 32 bits.
	EXPECT_EQ(level_bit(32), 0u);
	EXPECT_EQ(level_size(0xFFFFFFFFu, 31), 1u);
	EXPECT_EQ(level_size(0xFFFFFFFFu, 32), 0u);
}

} // namespace
