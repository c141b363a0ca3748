/*
 * Tests BinaryFloat, which reads a float word of a given bit width in an Info layout and composes
 * it into another layout. The widen helper reads a word of some width and composes it as a 64-bit
 * word bit-cast to double. The cases check each width's split into exponent and mantissa bits, and
 * known half, single, 48-bit and 8-bit words. They also check exact widening of random normal
 * floats and doubles, and narrowing of doubles to single precision with rounding and saturation.
 */
#include "datafile/binary_float.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace Vyn::DataFile {
namespace {

double widen(std::uint64_t word, unsigned width)
{
	return std::bit_cast<double>(BinaryFloat(word, BinaryFloat::Info(width)).compose(BinaryFloat::Info(64)));
}

TEST(BinaryFloatTest, LayoutOfEachWidth)
{
	// In every row the exponent and mantissa bits add up to width-1, leaving one sign bit; for
	// example, 8 gives 2+5 and 64 gives 11+52.
	const struct { unsigned width; int exponent_bits; int mantissa_bits; } cases[] = {
		{ 8, 2, 5 }, { 16, 5, 10 }, { 24, 6, 17 }, { 32, 8, 23 },
		{ 40, 8, 31 }, { 48, 9, 38 }, { 56, 10, 45 }, { 64, 11, 52 }
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.width);
		const BinaryFloat::Info info(c.width);
		EXPECT_EQ(info.exponent_bits, c.exponent_bits);
		EXPECT_EQ(info.mantissa_bits, c.mantissa_bits);
	}
}

TEST(BinaryFloatTest, SinglePrecisionWords)
{
	const double inf = std::numeric_limits<double>::infinity();
	// As these cases show, the subnormal 0x00000001 reads as 0, a NaN word reads as infinity with
	// its sign kept, and 0x80000000 reads as positive zero.
	const struct { std::uint64_t word; double value; } cases[] = {
		{ 0x3F800000, 1.0 }, { 0xC0400000, -3.0 }, { 0x80000000, 0.0 }, { 0x00000001, 0.0 },
		{ 0x7F800000, inf }, { 0x7FC00000, inf }, { 0xFFC00000, -inf }, { 0x00800000, 0x1p-126 }
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.word);
		const double value = widen(c.word, 32);
		EXPECT_EQ(value, c.value);
		// Rejects a negative zero, so -0.0 and subnormals of either sign all come out as +0.
		EXPECT_FALSE(std::signbit(value) && value==0);
	}
}

TEST(BinaryFloatTest, OtherWidths)
{
	EXPECT_EQ(widen(0x3C00, 16), 1.0);
	EXPECT_EQ(widen(0xC000, 16), -2.0);
	EXPECT_EQ(widen(0x3FE000000000, 48), 1.5);
	EXPECT_EQ(std::bit_cast<std::uint64_t>(widen(0x3FF0000000000000, 64)), 0x3FF0000000000000u);
	// In the 8-bit layout 0x20 has exponent field 01 and an empty mantissa, giving 1.0; 0x30 adds
	// the top mantissa bit, giving 1.5.
	EXPECT_EQ(widen(0x20, 8), 1.0);
	EXPECT_EQ(widen(0x30, 8), 1.5);
	// A set bit above the layout's sign bit still makes the number negative.
	EXPECT_EQ(widen(0x103C00, 16), -1.0);
}

TEST(BinaryFloatTest, SingleAndDoubleWidenExactly)
{
	std::mt19937_64 random(7);
	for(int i=0; i<100000; ++i)
	{
		// Each random word is tried as a single, using its low 32 bits, and as a double. Only
		// normal values are compared because subnormals and NaN are not carried over exactly.
		const std::uint64_t word = random();
		const float single = std::bit_cast<float>(static_cast<std::uint32_t>(word));
		if(std::isnormal(single))
		{
			ASSERT_EQ(widen(word&0xFFFFFFFF, 32), static_cast<double>(single)) << word;
		}
		const double full = std::bit_cast<double>(word);
		if(std::isnormal(full))
		{
			ASSERT_EQ(widen(word, 64), full) << word;
		}
	}
}

TEST(BinaryFloatTest, NarrowingRoundsHalfUpAndSaturates)
{
	const BinaryFloat::Info single(32);
	const auto narrow = [&](double value) {
		return BinaryFloat(std::bit_cast<std::uint64_t>(value), BinaryFloat::Info(64)).compose(single);
	};
	EXPECT_EQ(narrow(1.0), 0x3F800000u);
	EXPECT_EQ(narrow(-2.5), 0xC0200000u);
	// Halfway between 1 and the next single rounds up; so does a mantissa of all ones into the next exponent.
	EXPECT_EQ(narrow(1.0+0x1p-24), 0x3F800001u);
	// 2-2^-30 rounds its all-ones mantissa up, carrying into the exponent to give 2.0.
	EXPECT_EQ(narrow(2.0-0x1p-30), 0x40000000u);
	EXPECT_EQ(narrow(1e300), 0x7F800000u);
	EXPECT_EQ(narrow(-1e300), 0xFF800000u);
	// 1e-300 underflows to zero, and -0.0 comes out as +0, so no sign bit is written for zero.
	EXPECT_EQ(narrow(1e-300), 0u);
	EXPECT_EQ(narrow(-0.0), 0u);
}

} // namespace
} // namespace Vyn::DataFile
