// Tests of the floating-point writers, with printf as the oracle where the rules agree.
#include "strings/text_converter.h"

#include <cfloat>
#include <cmath>
#include <limits>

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
