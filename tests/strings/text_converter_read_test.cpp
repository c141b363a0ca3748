// Tests of reading values from text: integers of every width, characters, booleans, strings and floats.
#include "strings/text_converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <functional>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using Vyn::FormatSpec;
using Vyn::TextConverter;

namespace {

// Reads text into a target that starts at `initial`; returns the message of the failure, or "" on success.
template<typename T>
std::string read(const std::string& text, T& target, const FormatSpec& spec = FormatSpec())
{
	// A temporary TextConverter holds the text and reads it into target in one expression. Any
	// lexical_error becomes the returned message, and the Strings test shows this also catches
	// format_mismatch.
	try
	{
		TextConverter(text, spec) >> target;
		return "";
	}
	catch(const Vyn::lexical_error& error)
	{
		return error.what();
	}
}

template<typename T>
struct IntegerCase
{
	const char* text;
	T value;
	const char* error; // empty when the text reads as value
};

template<typename T>
void check_integers(const std::vector<IntegerCase<T>>& cases, const FormatSpec& spec = FormatSpec())
{
	for(const IntegerCase<T>& c: cases)
	{
		SCOPED_TRACE(c.text);
		// Starting every target at 99 lets the next check tell a failed read that wrote the target
		// from one that left it alone.
		T target = 99;
		EXPECT_EQ(c.error, read(c.text, target, spec));
		EXPECT_EQ(*c.error ? T(99) : c.value, target) << "the target changes only on success";
	}
}

TEST(TextConverterRead, DecimalIntegers)
{
	// Messages grade the fault. Text with no digits, such as "" or a lone sign, names no base; a
	// bad character names the base; an out-of-range value names the type's bit width. The limit is
	// symmetric, so -2147483648 is refused. Leading zeros do not count toward overflow, as the
	// 26-digit 12 shows.
	check_integers<int>({
		{"42", 42, ""},
		{"+42", 42, ""},
		{"007", 7, ""},
		{"-42", -42, ""},
		{"-0", 0, ""},
		{"", 0, "conversion of '' to integer"},
		{"+", 0, "conversion of '+' to integer"},
		{"-", 0, "conversion of '-' to integer"},
		{" 42", 0, "conversion of ' 42' to integer (base-10)"},
		{"42 ", 0, "conversion of '42 ' to integer (base-10)"},
		{"0x10", 0, "conversion of '0x10' to integer (base-10)"},
		{"+-1", 0, "conversion of '+-1' to integer (base-10)"},
		{"1.0", 0, "conversion of '1.0' to integer (base-10)"},
		{"1\xe9", 0, "conversion of '1\xe9' to integer (base-10)"},
		{"a", 0, "conversion of 'a' to integer (base-10)"},
		{"2147483647", 2147483647, ""},
		{"-2147483647", -2147483647, ""},
		{"-2147483648", 0, "conversion of '-2147483648' to 32-bit integer"},
		{"00000000000000000000000012", 12, ""},
		{"99999999999999999999999", 0, "conversion of '99999999999999999999999' to 32-bit integer"},
	});
	// Any minus sign is refused for unsigned types, even on zero or with no digits after it, and
	// it gets its own message.
	check_integers<unsigned>({
		{"4294967295", 4294967295u, ""},
		{"4294967296", 0, "conversion of '4294967296' to 32-bit integer"},
		{"-42", 0, "conversion of '-42' to unsigned integer"},
		{"-0", 0, "conversion of '-0' to unsigned integer"},
		{"-", 0, "conversion of '-' to unsigned integer"},
		{"+7", 7, ""},
	});
}

TEST(TextConverterRead, LimitsOfEveryWidth)
{
	// With the default spec, a signed char reads as a number, so "A" fails as a base-10 digit.
	check_integers<signed char>({
		{"127", 127, ""},
		{"-127", -127, ""},
		{"128", 0, "conversion of '128' to 8-bit integer"},
		{"-128", 0, "conversion of '-128' to 8-bit integer"},
		{"65", 65, ""},
		{"A", 0, "conversion of 'A' to integer (base-10)"},
	});
	// The first fault met from left to right wins. In "300x" the value passes 255 at the third
	// digit, before the x is reached, while "3x00" fails on the x.
	check_integers<unsigned char>({
		{"255", 255, ""},
		{"256", 0, "conversion of '256' to 8-bit integer"},
		{"300x", 0, "conversion of '300x' to 8-bit integer"},
		{"3x00", 0, "conversion of '3x00' to integer (base-10)"},
	});
	check_integers<short>({
		{"32767", 32767, ""},
		{"-32767", -32767, ""},
		{"32768", 0, "conversion of '32768' to 16-bit integer"},
	});
	check_integers<unsigned short>({
		{"65535", 65535, ""},
		{"65536", 0, "conversion of '65536' to 16-bit integer"},
	});
	check_integers<long>({
		{"9223372036854775807", 9223372036854775807L, ""},
		{"9223372036854775808", 0, "conversion of '9223372036854775808' to 64-bit integer"},
	});
	check_integers<unsigned long>({
		{"18446744073709551615", 18446744073709551615UL, ""},
		{"18446744073709551616", 0, "conversion of '18446744073709551616' to 64-bit integer"},
	});
	check_integers<long long>({
		{"9223372036854775807", 9223372036854775807LL, ""},
		{"-9223372036854775807", -9223372036854775807LL, ""},
		{"-9223372036854775808", 0, "conversion of '-9223372036854775808' to 64-bit integer"},
	});
	check_integers<unsigned long long>({
		{"18446744073709551615", 18446744073709551615ULL, ""},
		{"18446744073709551616", 0, "conversion of '18446744073709551616' to 64-bit integer"},
		{"99999999999999999999", 0, "conversion of '99999999999999999999' to 64-bit integer"},
	});
}

TEST(TextConverterRead, HexadecimalIntegers)
{
	// FormatSpec("x") reads base 16 in either letter case and accepts no 0x prefix. "80000000"
	// exceeds int although it fits in 32 unsigned bits.
	check_integers<int>(
		{
			{"ff", 255, ""},
			{"FF", 255, ""},
			{"Ff", 255, ""},
			{"-7fffffff", -0x7fffffff, ""},
			{"80000000", 0, "conversion of '80000000' to 32-bit integer"},
			{"0xff", 0, "conversion of '0xff' to integer (base-16)"},
			{"g", 0, "conversion of 'g' to integer (base-16)"},
		},
		FormatSpec("x"));
	// The binary spec is built by setting base on a default FormatSpec inside an immediately
	// called lambda.
	check_integers<unsigned>({{"101", 5, ""}, {"102", 0, "conversion of '102' to integer (base-2)"}}, [] {
		FormatSpec binary;
		binary.base = 2;
		return binary;
	}());
}

TEST(TextConverterRead, AutomaticBase)
{
	// With "i", an optional sign comes first, then the prefix picks the base: 0x for 16, 0b or 0B
	// for 2, a leading 0 for 8, and 10 otherwise. A bare prefix such as "0x" reads as 0. Errors
	// name the chosen base, so "09" fails as octal.
	check_integers<long long>(
		{
			{"0x1F", 31, ""},
			{"0B101", 5, ""},
			{"017", 15, ""},
			{"-0x10", -16, ""},
			{"+0x10", 16, ""},
			{"19", 19, ""},
			{"0", 0, ""},
			{"00", 0, ""},
			{"0x", 0, ""},
			{"0b", 0, ""},
			{"-0x", 0, ""},
			{"09", 0, "conversion of '09' to integer (base-8)"},
			{"0b2", 0, "conversion of '0b2' to integer (base-2)"},
			{"0xg", 0, "conversion of '0xg' to integer (base-16)"},
			{"1f", 0, "conversion of '1f' to integer (base-10)"},
			{"0x8000000000000000", 0, "conversion of '0x8000000000000000' to 64-bit integer"},
		},
		FormatSpec("i"));
	check_integers<unsigned>({{"-0x1", 0, "conversion of '-0x1' to unsigned integer"}}, FormatSpec("i"));
}

TEST(TextConverterRead, ParseIntegerIgnoresFilled)
{
	// parse_integer takes the text directly and throws lexical_error itself; 40000 exceeds short.
	EXPECT_EQ(-16, Vyn::parse_integer<int>("-0x10", FormatSpec("i")));
	EXPECT_THROW(Vyn::parse_integer<short>("40000", FormatSpec()), Vyn::lexical_error);
}

TEST(TextConverterRead, Characters)
{
	// A char read with the default or "c" spec takes exactly one character, so "65" fails, and
	// failed reads keep the previous ' '. With "d" or "i" the char reads as an 8-bit integer
	// instead. "c" turns a signed char into a character read.
	char c = 'z';
	EXPECT_EQ("", read("A", c));
	EXPECT_EQ('A', c);
	EXPECT_EQ("", read(" ", c, FormatSpec("c")));
	EXPECT_EQ(' ', c);
	EXPECT_EQ("conversion of '' to character", read("", c));
	EXPECT_EQ("conversion of 'AB' to character", read("AB", c));
	EXPECT_EQ("conversion of '65' to character", read("65", c));
	EXPECT_EQ(' ', c);

	EXPECT_EQ("", read("65", c, FormatSpec("d")));
	EXPECT_EQ(65, c);
	EXPECT_EQ("", read("-0x7f", c, FormatSpec("i")));
	EXPECT_EQ(-127, c);
	EXPECT_EQ("conversion of 'A' to integer (base-10)", read("A", c, FormatSpec("d")));
	EXPECT_EQ("conversion of '128' to 8-bit integer", read("128", c, FormatSpec("d")));
	EXPECT_EQ("conversion of '' to integer", read("", c, FormatSpec("d")));

	signed char s = 0;
	EXPECT_EQ("", read("65", s, FormatSpec("c")));
	EXPECT_EQ(65, s);
}

TEST(TextConverterRead, Booleans)
{
	// Only these exact lowercase words and digits are accepted, whatever the spec. Wrong case,
	// surrounding spaces and prefixes such as "of" fail and leave the target unchanged.
	for(const char* text: {"1", "true", "yes", "on"})
	{
		bool b = false;
		EXPECT_EQ("", read(text, b));
		EXPECT_TRUE(b) << text;
	}
	for(const char* text: {"0", "false", "no", "off"})
	{
		bool b = true;
		EXPECT_EQ("", read(text, b, FormatSpec("d")));
		EXPECT_FALSE(b) << text;
	}
	bool b = true;
	EXPECT_EQ("conversion of 'TRUE' to boolean", read("TRUE", b));
	EXPECT_EQ("conversion of ' yes' to boolean", read(" yes", b));
	EXPECT_EQ("conversion of '2' to boolean", read("2", b));
	EXPECT_EQ("conversion of 'of' to boolean", read("of", b));
	EXPECT_EQ("conversion of '' to boolean", read("", b));
	EXPECT_TRUE(b);
}

TEST(TextConverterRead, Strings)
{
	std::string s = "old";
	// A string takes the whole text, spaces included. A numeric spec throws format_mismatch and
	// leaves the string unchanged.
	EXPECT_EQ("", read(" a b ", s));
	EXPECT_EQ(" a b ", s);
	EXPECT_EQ("", read("x", s, FormatSpec("c")));
	EXPECT_EQ("x", s);

	EXPECT_THROW(TextConverter("y", FormatSpec("d")) >> s, Vyn::format_mismatch);
	EXPECT_EQ("string conversion with numeric format", read("y", s, FormatSpec("d")));
	EXPECT_EQ("x", s);
}

TEST(TextConverterRead, UnfilledConverterFailsForEveryReader)
{
	FormatSpec numeric("d");
	// A converter built from a spec alone has no text, and every reader, the string reader
	// included, fails with the same message. std::function lets one try block run all five target
	// types.
	TextConverter unfilled(numeric);
	std::string s;
	int i = 0;
	char c = 0;
	bool b = false;
	double d = 0;
	for(auto reader: std::initializer_list<std::function<void()>>{
			[&] { unfilled >> s; }, [&] { unfilled >> i; }, [&] { unfilled >> c; }, [&] { unfilled >> b; },
			[&] { unfilled >> d; }})
	{
		try
		{
			reader();
			ADD_FAILURE() << "no lexical_error";
		}
		catch(const Vyn::lexical_error& error)
		{
			EXPECT_STREQ("conversion not performed", error.what());
		}
	}
}

TEST(TextConverterRead, FloatingPointValues)
{
	// The mantissa may have no digits, so "." and "e5" read as 0. Values beyond the range become
	// infinity or zero without an error.
	const std::pair<const char *, double> cases[] = {
		{"1.5", 1.5},
		{"-2.5e3", -2500},
		{"25E-2", 0.25},
		{"+.5", 0.5},
		{"5.", 5},
		{".", 0},
		{"e5", 0},
		{"0.1", 0.1},
		{"3.14159", 3.14159},
		{"123456789012345678901234567890", 123456789012345678901234567890.0},
		{"1e308", 1e308},
		{"2.2250738585072014e-308", 2.2250738585072014e-308},
		{"1e400", INFINITY},
		{"-1e400", -INFINITY},
		{"1e-400", 0},
	};
	for(const auto &[text, value]: cases)
	{
		SCOPED_TRACE(text);
		double d = 99;
		EXPECT_EQ("", read(text, d));
		EXPECT_EQ(value, d);
	}

	double negative_zero = 1;
	EXPECT_EQ("", read("-0", negative_zero));
	EXPECT_TRUE(negative_zero == 0 && std::signbit(negative_zero));

	// The usable range depends on the target. 1e40 overflows float to infinity but fits long
	// double, and 1e-4940 stays above zero in long double.
	float f = 0;
	EXPECT_EQ("", read("1e40", f));
	EXPECT_EQ(std::numeric_limits<float>::infinity(), f);
	EXPECT_EQ("", read("0.1", f));
	EXPECT_EQ(0.1f, f);
	long double ld = 0;
	EXPECT_EQ("", read("1e40", ld));
	EXPECT_EQ(1e40L, ld);
	EXPECT_EQ("", read("1e-4940", ld));
	EXPECT_GT(ld, 0);
}

// Mantissas around and past 64 bits, where digits stop fitting an integer: every digit still
// counts as a long double multiply-and-add would count it, rounding once the value is inexact.
TEST(TextConverterRead, LongMantissasAccumulateAsLongDouble)
{
	const char* texts[] = {
		"999999999999999999",
		"9999999999999999999",
		"18446744073709551615",
		"18446744073709551617",
		"99999999999999999999999",
		"123456789012345678901234567890",
		"3.14159265358979323846264338327950288",
		"-0.000000000000000000012345678901234567891",
	};
	for(const char* text: texts)
	{
		SCOPED_TRACE(text);
		long double expected = 0;
		// decimals stays -1 until the point is seen, then counts the digits after it. For "3.14",
		// expected reaches 314 with decimals at 2, and is then divided by 10^2.
		int decimals = -1;
		for(const char* p = (*text == '-' ? text + 1 : text); *p; ++p)
			if(*p == '.')
				decimals = 0;
			else
			{
				// Each digit is a long double multiply-and-add, so rounding starts only once the
				// running value stops being exact, and the converter must land on the same value.
				expected = expected * 10 + (*p - '0');
				decimals += (decimals >= 0);
			}
		// Exact powers of ten divide in steps of at most 10^27.
		for(; decimals > 0; decimals -= std::min(decimals, 27))
		{
			// 10^27 is 2^27 times 5^27, and 5^27 is below 2^64, so each chunk is exact with a
			// 64-bit significand. Thirty decimals divide by 10^27 and then by 10^3.
			long double power = 1;
			for(int k = 0; k < std::min(decimals, 27); ++k)
				power *= 10;
			expected /= power;
		}
		if(*text == '-')
			expected = -expected;

		long double ld = 0;
		EXPECT_EQ("", read(text, ld));
		EXPECT_EQ(expected, ld);
	}
}

TEST(TextConverterRead, FloatingPointFailures)
{
	// Mantissa faults name the whole text. After an 'e', though, the exponent is read as an
	// integer and its own error surfaces: "1e" gives the empty-integer message and "1e2.5" the
	// base-10 one on "2.5". Exponents are limited to 32 bits, and nan, inf and hexadecimal floats
	// are refused.
	const std::pair<const char *, const char *> cases[] = {
		{"", "conversion of '' to floating-point"},
		{"-", "conversion of '-' to floating-point"},
		{"1.2.3", "conversion of '1.2.3' to floating-point"},
		{"nan", "conversion of 'nan' to floating-point"},
		{"inf", "conversion of 'inf' to floating-point"},
		{" 1", "conversion of ' 1' to floating-point"},
		{"1 ", "conversion of '1 ' to floating-point"},
		{"1,5", "conversion of '1,5' to floating-point"},
		{"0x1p3", "conversion of '0x1p3' to floating-point"},
		{"1e", "conversion of '' to integer"},
		{"1e+", "conversion of '+' to integer"},
		{"1e2.5", "conversion of '2.5' to integer (base-10)"},
		{"1e0x10", "conversion of '0x10' to integer (base-10)"},
		{"1e99999999999", "conversion of '99999999999' to 32-bit integer"},
	};
	for(const auto &[text, message]: cases)
	{
		SCOPED_TRACE(text);
		double d = 99;
		EXPECT_EQ(message, read(text, d));
		EXPECT_EQ(99, d);
	}
}

TEST(TextConverterRead, DoublesAgreeWithStrtodWithinOneUlp)
{
	std::mt19937_64 random(7);
	std::uniform_real_distribution<double> mantissas(1, 10);
	std::uniform_int_distribution<int> exponents(-320, 308);
	for(int i = 0; i < 20000; ++i)
	{
		char text[40];
		// A precision of i % 17 with exponents from -320 to 308 covers subnormals and texts past
		// the double range, where strtod gives infinity. The read may differ from strtod by one
		// step toward zero or toward infinity.
		std::snprintf(text, sizeof(text), "%.*fe%d", i % 17, mantissas(random), exponents(random));
		double expected = std::strtod(text, nullptr);
		double d = 0;
		ASSERT_EQ("", read(text, d)) << text;
		ASSERT_TRUE(d == expected || d == std::nextafter(expected, 0.0) || d == std::nextafter(expected, INFINITY))
			<< text << " gives " << d << ", not " << expected;
	}
}

TEST(TextConverterRead, HugeExponentsReturnPromptly)
{
	auto start = std::chrono::steady_clock::now();
	// Exponents near the 32-bit limit must resolve to infinity or zero within five seconds for all
	// six texts. This includes a zero mantissa and small mantissas under huge negative exponents.
	const std::pair<const char *, long double> cases[] = {
		{"1e2000000000", INFINITY},
		{"-1e2147483647", -INFINITY},
		{"1e-2147483647", 0},
		{"0e2147483647", 0},
		{"0.0000000001e-2147483647", 0},
		{"100000e-2147483647", 0},
	};
	for(const auto &[text, value]: cases)
	{
		SCOPED_TRACE(text);
		long double ld = 99;
		EXPECT_EQ("", read(text, ld));
		EXPECT_EQ(value, ld);
	}
	EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Digits past the largest long double leave it infinite.
TEST(TextConverterRead, HugeMantissasAreInfinite)
{
	long double ld = 99;
	// Ten million nines give infinity with no error.
	EXPECT_EQ("", read(std::string(10000000, '9'), ld));
	EXPECT_EQ(INFINITY, ld);
}

} // namespace
