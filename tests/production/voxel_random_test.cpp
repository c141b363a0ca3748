/*
 * Checks that VoxelRandom follows a multiply-by-48271 sequence modulo 2^31 − 1 from seed 1, as the
 * x values in the comments show (48271² mod 2147483647 = 182605794), that next_triple fills its
 * array back to front, and that value keeps results below 1.
 */
#include <gtest/gtest.h>

#include "production/voxel_random.h"

TEST(VoxelRandom, StartsFromTheFirstOutputOfSeedOne)
{
	VoxelRandom random;
	EXPECT_FLOAT_EQ(random.next(), -0.999955058f);  // x = 48271
	EXPECT_FLOAT_EQ(random.next(), -0.829935074f);  // x = 182605794
	EXPECT_FLOAT_EQ(random.next(), 0.202705264f);   // x = 1291394886
}

TEST(VoxelRandom, TripleHoldsTheFirstDrawLast)
{
	VoxelRandom random;
	VoxelRandom::Vector3 triple = random.next_triple();
	EXPECT_FLOAT_EQ(triple[0], 0.202705264f);
	EXPECT_FLOAT_EQ(triple[1], -0.829935074f);
	EXPECT_FLOAT_EQ(triple[2], -0.999955058f);
	// The triple took the first three draws, so next returns the fourth.
	EXPECT_FLOAT_EQ(random.next(), 0.783222556f);
}

TEST(VoxelRandom, ValuesStayInsideTheRange)
{
	EXPECT_EQ(VoxelRandom::value(1), -1.0f);
	// (x − 1)·2⁻³¹ rounds to 1 near the top; the largest float below 1 stands in.
	EXPECT_EQ(VoxelRandom::value(2147483646), 0.99999988f);
	EXPECT_EQ(VoxelRandom::value(2147483584), 0.99999988f);
}
