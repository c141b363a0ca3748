// Tests of the floating-point writers, with printf as the oracle where the rules agree.
#include "strings/text_converter.h"

#include <cfloat>
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

using namespace Vyn;

namespace {

template<typename T>
std::string write(const char* conversion, T value)
{
	TextConverter conv{FormatSpec(conversion)};
	conv << value;
	return conv.get();
}

struct Case
{
	const char* conversion;
	double value;
	const char* expected;
};

void check(const Case* begin, const Case* end)
{
	for(const Case* c = begin; c != end; ++c)
	{
		SCOPED_TRACE(testing::Message() << c->conversion << " with " << c->value);
		EXPECT_EQ(write(c->conversion, c->value), c->expected);
	}
}

constexpr double inf = std::numeric_limits<double>::infinity();
const double quiet_nan = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(TextConverterFloatTest, GeneralNotation)
{
	const Case cases[] = {
		{"%g", 3.14159265, "3.14159"},
		{"%g", 100, "100"},
		{"%g", 123456, "123456"},
		{"%g", 1234567, "1.23457e+06"},
		{"%g", 1000000, "1e+06"},
		{"%g", 0.0001, "0.0001"},
		{"%g", 0.00001, "1e-05"},
		{"%g", 0, "0"},
		{"%g", -2, "-2"},
		{"%.3g", 999.9, "1e+03"},
		{"%.2g", 0.0999, "0.1"},
		{"%.2g", 9.99, "10"},
		{"%g", 0.000099999999, "1e-04"},
		{"%.0g", 123, "1e+02"},
		{"%.0g", 0.5, "0.5"},
		{"%#g", 42, "42.0000"},
		{"%#g", 0.0001, "0.000100000"},
		{"%#.3g", 1e10, "1.00e+10"},
		{"%G", 1e-10, "1E-10"},
		{"%s", 1.5, "1.5"},
		{"%d", 1.5, "1.5"},
		{"%.10g", 1.0 / 3, "0.3333333333"},
	};
	check(std::begin(cases), std::end(cases));
}

TEST(TextConverterFloatTest, FixedAndScientificNotation)
{
	const Case cases[] = {
		{"%f", 0, "0.000000"},
		{"%e", 0, "0.000000e+00"},
		{"%e", 1.5, "1.500000e+00"},
		{"%.0e", 1.5, "2e+00"},
		{"%.2e", 9.9999999, "1.00e+01"},
		{"%.3e", 1e100, "1.000e+100"},
		{"%.3e", 1e-100, "1.000e-100"},
		{"%.0f", 0.5, "1"},
		{"%.0f", 2.5, "3"},
		{"%.1f", 9.96, "10.0"},
		{"%.2f", 123.456, "123.46"},
		{"%#.0f", 3, "3."},
		{"%#.0e", 3, "3.e+00"},
		{"%08.2f", -1.5, "-0001.50"},
		{"%-8.2f", 1.5, "1.50    "},
		{"%+8.2f", 1.5, "   +1.50"},
		{"%E", 1.5, "1.500000E+00"},
		{"%.1f", -0.04, "-0.0"},
		{"%f", 1e20, "100000000000000000000.000000"},
		{"%.3f", 0.0005, "0.001"},
		{"%010.2e", -12345.678, "-01.23e+04"},
	};
	check(std::begin(cases), std::end(cases));
}

TEST(TextConverterFloatTest, InfinityNaNAndSignedZero)
{
	const Case cases[] = {
		{"%g", inf, "inf"},
		{"%g", -inf, "-inf"},
		{"%-6f", inf, "   inf"},
		{"%06f", inf, "   inf"},
		{"%E", quiet_nan, "NAN"},
		{"%+f", quiet_nan, "+nan"},
		{"%f", -quiet_nan, "nan"},
		{"%g", -0.0, "0"},
		{"%+g", -0.0, "+0"},
		{"%+G", -inf, "-INF"},
	};
	check(std::begin(cases), std::end(cases));
}

TEST(TextConverterFloatTest, CharacterSpecIsAMismatch)
{
	TextConverter conv{FormatSpec("%c")};
	try
	{
		conv << 1.5;
		FAIL() << "no exception";
	}
	catch(const format_mismatch& error)
	{
		EXPECT_STREQ(error.what(), "floating-point conversion with character format");
	}
	EXPECT_FALSE(conv.filled);
	EXPECT_THROW(conv << 1.5f, format_mismatch);
	EXPECT_THROW(conv << 1.5L, format_mismatch);
}

TEST(TextConverterFloatTest, EveryWidthOfFloatingType)
{
	EXPECT_EQ(write("%g", 0.1f), "0.1");
	EXPECT_EQ(write("%.10g", 0.1f), "0.1000000015");
	EXPECT_EQ(write("%.20e", 0.1L), "1.00000000000000000000e-01");
	EXPECT_EQ(write("%g", FLT_MAX), "3.40282e+38");
	EXPECT_EQ(write("%g", DBL_MAX), "1.79769e+308");
	EXPECT_EQ(write("%g", LDBL_MAX), "1.18973e+4932");
	EXPECT_EQ(write("%g", DBL_TRUE_MIN), "4.94066e-324");
}

namespace {

// The part of a random conversion before its letter: any of the flags '#', '0', '-', '+',
// sometimes a width, and the precision.
std::string random_prefix(std::mt19937_64& random, int precision)
{
	std::string prefix = "%";
	for(char flag: {'#', '0', '-', '+'})
		if(random() % 4 == 0)
			prefix += flag;
	if(random() % 3 == 0)
		prefix += std::to_string(random() % 25);
	return prefix + "." + std::to_string(precision);
}

template<typename T>
std::string printf_text(const std::string& conversion, T value)
{
	char buffer[512];
	std::snprintf(buffer, sizeof(buffer), conversion.c_str(), value);
	return buffer;
}

// Any finite double, subnormals included, with either sign.
double random_double(std::mt19937_64& random)
{
	for(;;)
	{
		const std::uint64_t bits = random();
		double value;
		std::memcpy(&value, &bits, sizeof(value));
		if(std::isfinite(value))
			return value;
	}
}

// Any finite 80-bit long double: the integer bit of the significand is set exactly when the
// biased exponent is not zero, so subnormals are included and no invalid encoding occurs.
long double random_long_double(std::mt19937_64& random)
{
	const auto sign_exponent = static_cast<std::uint16_t>(random() % 0x10000);
	if((sign_exponent & 0x7FFF) == 0x7FFF)
		return random_long_double(random);
	std::uint64_t significand = random() >> 1;
	if(sign_exponent & 0x7FFF)
		significand |= 1ULL << 63;
	long double value = 0;
	std::memcpy(&value, &significand, sizeof(significand));
	std::memcpy(reinterpret_cast<char*>(&value) + sizeof(significand), &sign_exponent, sizeof(sign_exponent));
	return value;
}

// The digit steps spelled out in the extended type: r = m + 5/10^count, then count times
// d = r truncated and r = (r - d) * 10.
std::string reference_digits(long double m, int count)
{
	long double power = 1;
	for(int i = 0; i < count; ++i)
		power *= 10;
	long double r = m + 5 / power;
	std::string digits;
	for(int i = 0; i < count; ++i)
	{
		const int d = static_cast<int>(r);
		digits += static_cast<char>('0' + d);
		r = (r - d) * 10;
	}
	return digits;
}

} // namespace

// Far beyond the precision of the type, the digits still follow the extended steps exactly.
TEST(TextConverterFloatTest, LongDigitStringsFollowTheExtendedSteps)
{
	std::mt19937_64 random(5);
	std::uniform_real_distribution<long double> mantissa(1, 9.99L);
	std::uniform_real_distribution<long double> fraction(0, 0.999L);
	for(int i = 0; i < 2000; ++i)
	{
		const long double m = mantissa(random);
		const std::string scientific = reference_digits(m, 61);
		ASSERT_EQ(write("%.60e", m), scientific.substr(0, 1) + "." + scientific.substr(1) + "e+00") << m;

		const long double a = std::ldexp(fraction(random), -static_cast<int>(random() % 40));
		const std::string fixed = reference_digits(a, 46);
		ASSERT_EQ(write("%.45f", a), fixed.substr(0, 1) + "." + fixed.substr(1)) << a;
	}
}

// Random values and conversions where the rules agree with printf: digits that stay within the
// precision of the arithmetic, so no tie or carry decides. Exact ties and the exponent choice of
// general notation after a carry are covered by the tables above.
TEST(TextConverterFloatTest, AgreesWithPrintf)
{
	std::mt19937_64 random(20261214);
	for(int i = 0; i < 20000; ++i)
	{
		const double value = random_double(random);
		const char letter = "eEgG"[random() % 4];
		const int precision = static_cast<int>(random() % 11) + (letter == 'g' || letter == 'G');
		const std::string conversion = random_prefix(random, precision) + letter;
		ASSERT_EQ(write(conversion.c_str(), value), printf_text(conversion, value)) << conversion << " with " << value;
	}

	std::uniform_real_distribution<double> mantissa(1, 10);
	for(int i = 0; i < 5000; ++i)
	{
		const int exponent = static_cast<int>(random() % 16) - 8;
		const double value = (random() % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent);
		const std::string conversion = random_prefix(random, static_cast<int>(random() % 9)) + "fF"[random() % 2];
		ASSERT_EQ(write(conversion.c_str(), value), printf_text(conversion, value)) << conversion << " with " << value;
	}

	for(int i = 0; i < 5000; ++i)
	{
		const long double value = random_long_double(random);
		const char letter = "eg"[random() % 2];
		const std::string prefix = random_prefix(random, static_cast<int>(random() % 11) + (letter == 'g'));
		ASSERT_EQ(write((prefix + letter).c_str(), value), printf_text(prefix + 'L' + letter, value))
			<< prefix << letter << " with " << value;
	}
}

TEST(TextConverterFloatTest, SmallestLongDoublesKeepTheirDigits)
{
	EXPECT_EQ(write("%g", LDBL_TRUE_MIN), "3.6452e-4951");
	EXPECT_EQ(write("%.3e", LDBL_MIN), "3.362e-4932");
	EXPECT_EQ(write("%g", LDBL_MIN / 1000), "3.3621e-4935");
	EXPECT_EQ(write("%.2f", -LDBL_TRUE_MIN), "-0.00");
}
