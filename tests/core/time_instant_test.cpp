/*
 * Checks Instant, a point in microseconds: adding or subtracting a Duration moves it, and the
 * difference of two instants is a signed Duration.
 */
#include "core/time_instant.h"

#include <gtest/gtest.h>

namespace Vyn::Time {
namespace {

TEST(InstantTest, ArithmeticWithDurations)
{
	const Instant start(1000000);
	EXPECT_EQ((start+sec).raw(), 2000000);
	EXPECT_EQ((start-msec).raw(), 999000);
	EXPECT_EQ(start-Instant(250), Duration(999750));
	EXPECT_EQ(Instant(250)-start, Duration(-999750));
	EXPECT_LT(start, start+usec);
	EXPECT_EQ(start, Instant(1000000));
}

} // namespace
} // namespace Vyn::Time
