/*
 * Checks Duration, a count of microseconds: its unit constants, its arithmetic, floating factors,
 * saturation, and its text form through format.
 */
#include "core/time_duration.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

#include "strings/format.h"
#include "strings/text_converter.h"

namespace Vyn::Time {
namespace {

TEST(DurationTest, UnitsInMicroseconds)
{
	EXPECT_EQ(zero.raw(), 0);
	EXPECT_EQ(usec.raw(), 1);
	EXPECT_EQ(msec.raw(), 1000);
	EXPECT_EQ(sec.raw(), 1000000);
	EXPECT_EQ(min.raw(), 60000000);
	EXPECT_EQ(hour.raw(), 3600000000LL);
	EXPECT_EQ(day.raw(), 86400000000LL);
	EXPECT_EQ(week.raw(), 604800000000LL);
}

TEST(DurationTest, Arithmetic)
{
	EXPECT_EQ(sec+msec, Duration(1001000));
	EXPECT_EQ(sec-msec, Duration(999000));
	Duration d = sec;
	d += min;
	d -= msec;
	EXPECT_EQ(d, Duration(60999000));
	// Dividing two durations gives a plain double ratio.
	EXPECT_DOUBLE_EQ(min/sec, 60.0);
	EXPECT_DOUBLE_EQ(Duration(1500)/msec, 1.5);
	EXPECT_LT(msec, sec);
	EXPECT_GE(sec, sec);
	EXPECT_NE(sec, min);
}

TEST(DurationTest, FloatingFactorsTruncateTowardZero)
{
	// Products with doubles truncate toward zero, so 3*0.9 = 2.7 becomes 2 and -2.7 becomes -2.
	const struct { Duration result; long long expected; } cases[] = {
		{ sec*0.5, 500000 },
		{ sec*-0.5, -500000 },
		{ 0.5*sec, 500000 },
		{ sec/3.0, 333333 },
		{ sec/-3.0, -333333 },
		{ Duration(3)*0.9, 2 },
		{ Duration(-3)*0.9, -2 },
	};
	for(const auto& c: cases)
		EXPECT_EQ(c.result.raw(), c.expected);
}

TEST(DurationTest, FloatingResultsBeyondTheRangeSaturate)
{
	// Results past the 64-bit range clamp to LLONG_MAX or LLONG_MIN, and dividing by 0.0 gives
	// infinity, which clamps too. NaN, including 0/0.0, throws domain_error.
	EXPECT_EQ((week*1e30).raw(), LLONG_MAX);
	EXPECT_EQ((week*-1e30).raw(), LLONG_MIN);
	EXPECT_EQ((sec/0.0).raw(), LLONG_MAX);
	EXPECT_EQ((Duration(LLONG_MIN)*1.0).raw(), LLONG_MIN);
	EXPECT_THROW(sec*NAN, std::domain_error);
	EXPECT_THROW(zero/0.0, std::domain_error);
}

std::string text_of(const Duration& duration, const char* spec = "%s")
{
	return format(spec, duration);
}

TEST(DurationTest, TextForm)
{
	// Below a millisecond the unit is microseconds, then ms, then s. A value that is not whole
	// gets at least three decimals, and 1.000001s keeps six. From a minute on, the forms are m:ss,
	// h:mm:ss and days-hh:mm:ss. Zero prints as a bare 0, and LLONG_MIN microseconds is 106751991
	// days and 04:00:54.775808.
	const struct { Duration duration; const char* text; } cases[] = {
		{ zero, "0" },
		{ Duration(500), "500\u00b5s" },
		{ Duration(-1), "-1\u00b5s" },
		{ msec*2, "2ms" },
		{ Duration(1500), "1.500ms" },
		{ Duration(999999), "999.999ms" },
		{ sec*1.5, "1.500s" },
		{ Duration(1000001), "1.000001s" },
		{ sec*59, "59s" },
		{ Duration(59500000), "59.500s" },
		{ min, "1:00" },
		{ sec*90, "1:30" },
		{ Duration(61500000), "1:01.500" },
		{ hour, "1:00:00" },
		{ day, "1-00:00:00" },
		{ day+hour+min+sec, "1-01:01:01" },
		{ week, "7-00:00:00" },
		{ sec*-1.5, "-1.500s" },
		{ Duration(LLONG_MIN), "-106751991-04:00:54.775808" },
		{ Duration(LLONG_MAX), "106751991-04:00:54.775807" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(text_of(c.duration), c.text);
	}
}

TEST(DurationTest, TextIsPaddedToTheWidth)
{
	// The printf width pads the whole text, right-aligned by default and left-aligned with a
	// minus.
	EXPECT_EQ(text_of(sec*90, "%6s"), "  1:30");
	EXPECT_EQ(text_of(msec*2, "%-5s|"), "2ms  |");
	TextConverter conv;
	// format_delta writes the same text straight into a TextConverter.
	format_delta(conv, Duration(1500));
	EXPECT_EQ(conv.get(), "1.500ms");
}

} // namespace
} // namespace Vyn::Time
