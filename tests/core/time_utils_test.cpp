/*
 * Checks filetime_to_timestamp, now() and sleep(). Filetimes count 100-nanosecond ticks, so 10
 * ticks make one microsecond, and 116444736000000000 maps to timestamp 0.
 */
#include "core/time_utils.h"

#include <chrono>
#include <gtest/gtest.h>

namespace Vyn::Time {
namespace {

TEST(TimeUtilsTest, FiletimeToTimestampDropsTheSubMicrosecondPart)
{
	// Leftover ticks are dropped: 9 ticks give 0, and 10 ticks before the zero point give -1.
	const struct { unsigned long long filetime; long long timestamp; } cases[] = {
		{ 116444736000000000ULL, 0 },
		{ 116444736000000009ULL, 0 },
		{ 116444736000000010ULL, 1 },
		{ 116444735999999990ULL, -1 },
		{ 0, -11644473600000000LL },
		{ 132223104000000000ULL, 1577836800000000LL },  // 2020-01-01
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.filetime);
		EXPECT_EQ(filetime_to_timestamp(c.filetime).raw(), c.timestamp);
	}
}

TEST(TimeUtilsTest, NowIsTheWallClock)
{
	const long long system = std::chrono::duration_cast<std::chrono::microseconds>(
		std::chrono::system_clock::now().time_since_epoch()).count();
	// Allows one second of difference from the system clock.
	EXPECT_NEAR(static_cast<double>(now().raw()), static_cast<double>(system), 1e6);
}

Duration time_taken_by(void (*action)())
{
	const auto start = std::chrono::steady_clock::now();
	action();
	const auto taken = std::chrono::steady_clock::now()-start;
	return Duration(std::chrono::duration_cast<std::chrono::microseconds>(taken).count());
}

TEST(TimeUtilsTest, SleepWaitsForThePositiveDuration)
{
	EXPECT_GE(time_taken_by([] { sleep(msec*20); }), msec*20);
	// A negative or sub-millisecond sleep returns well within a second.
	EXPECT_LT(time_taken_by([] { sleep(zero-hour); }), sec);
	EXPECT_LT(time_taken_by([] { sleep(Duration(999)); }), sec);
}

} // namespace
} // namespace Vyn::Time
