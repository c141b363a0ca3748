// Tests of TextConverter and of the integer, character, boolean, string, pointer and stream writers.
#include "strings/text_converter.h"

#include <climits>
#include <cstdint>

#include <gtest/gtest.h>

using namespace Vyn;

namespace {

template<typename T>
std::string write(const char* conversion, const T& value)
{
	// Parses the conversion text into a FormatSpec, writes one value, and returns the text. If the
	// writer throws, the exception leaves before get() is reached.
	TextConverter conv{FormatSpec(conversion)};
	conv << value;
	return conv.get();
}

// Uses a default-constructed converter, so the type of the value alone picks the form. The tests
// show a char as a character, a bool as "true" and a pointer in decimal.
template<typename T>
std::string write(const T& value)
{
	TextConverter conv;
	conv << value;
	return conv.get();
}

// Has no writer of its own, so it goes through its operator<<. OtherTypesGoThroughTheStream shows
// that width, zero padding, left alignment and base still apply to the streamed text.
struct Streamable
{
	int value;
};

std::ostream& operator<<(std::ostream& stream, const Streamable& s)
{
	return stream << s.value;
}

// Unscoped enum, written as its integer value: SECOND gives "1".
enum Plain { FIRST, SECOND };

} // namespace

// get() throws until something is written. Each later write replaces the text instead of
// appending, so "1" is followed by "second" alone.
TEST(TextConverterTest, GetBeforeAndAfterWrites)
{
	TextConverter conv;
	EXPECT_FALSE(conv.filled);
	try
	{
		conv.get();
		FAIL() << "no exception";
	}
	catch(const lexical_error& error)
	{
		EXPECT_STREQ(error.what(), "conversion not performed");
	}
	conv << 1;
	EXPECT_EQ(conv.get(), "1");
	conv << "second";
	EXPECT_EQ(conv.get(), "second");
}

TEST(TextConverterTest, ReadingConstructorIsFilled)
{
	// The text given here counts as already filled. The spec "x", written without a percent sign,
	// still sets base 16.
	TextConverter conv("ff", FormatSpec("x"));
	EXPECT_TRUE(conv.filled);
	EXPECT_EQ(conv.get(), "ff");
	EXPECT_EQ(conv.spec.base, 16);
}

TEST(TextConverterTest, ResultPadsButNeverCuts)
{
	FormatSpec spec;
	spec.width = 5;
	// u'*' is 0x2A; or-ing in 0x100 gives 0x12A, whose low byte is 0x2A again, so the padding is
	// still '*'.
	spec.fill = u'*' | 0x100;  // only the low 8 bits pad
	TextConverter right(spec);
	right.result("ab");
	EXPECT_EQ(right.get(), "***ab");

	spec.align = FormatSpec::LEFT;
	TextConverter left(spec);
	left.result("ab");
	EXPECT_EQ(left.get(), "ab***");
	// A result longer than the width comes back whole: seven characters against a width of 5.
	left.result("abcdefg");
	EXPECT_EQ(left.get(), "abcdefg");

	// A negative width pads nothing, the same as no width.
	spec.width = -1;
	TextConverter negative(spec);
	negative.result("ab");
	EXPECT_EQ(negative.get(), "ab");
}

TEST(TextConverterTest, Integers)
{
	struct Case { const char* conversion; long long value; const char* expected; };
	// "%+#08x" of 255 counts the sign and prefix in the width: "+", "0x" and "000ff" make 8
	// characters. "%-05d" shows that left alignment beats the zero flag. A negative value in hex
	// keeps its minus and magnitude ("-ff"). Precision is ignored for integers. LLONG_MIN is
	// written as its full magnitude.
	const Case cases[] = {
		{"%d", 42, "42"},
		{"%d", -7, "-7"},
		{"%05d", -42, "-0042"},
		{"%+d", 5, "+5"},
		{"%+d", 0, "+0"},
		{"%-5d", 42, "42   "},
		{"%-05d", 42, "42   "},
		{"%5d", 123456, "123456"},
		{"%#x", 255, "0xff"},
		{"%#X", 255, "0XFF"},
		{"%#06x", 255, "0x00ff"},
		{"%+#08x", 255, "+0x000ff"},
		{"%#o", 8, "010"},
		{"%#b", 5, "0b101"},
		{"%#x", 0, "0"},
		{"%#o", 0, "0"},
		{"%x", -255, "-ff"},
		{"%i", 42, "42"},
		{"%b", 0, "0"},
		{"%.3d", 7, "7"},
		{"%d", LLONG_MIN, "-9223372036854775808"},
		{"%#b", LLONG_MIN, "-0b1000000000000000000000000000000000000000000000000000000000000000"},
		{"%x", LLONG_MAX, "7fffffffffffffff"},
	};
	for(const Case& c: cases)
	{
		// Labels any failure with the conversion text, since every case shares the one
		// expectation.
		SCOPED_TRACE(c.conversion);
		EXPECT_EQ(write(c.conversion, c.value), c.expected);
	}
}

TEST(TextConverterTest, EveryIntegerWidth)
{
	EXPECT_EQ(write(static_cast<signed char>(-128)), "-128");
	EXPECT_EQ(write(static_cast<signed char>(65)), "65");
	EXPECT_EQ(write(static_cast<unsigned char>(255)), "255");
	EXPECT_EQ(write(static_cast<short>(SHRT_MIN)), "-32768");
	EXPECT_EQ(write("%x", static_cast<unsigned short>(0xffff)), "ffff");
	EXPECT_EQ(write(INT_MIN), "-2147483648");
	EXPECT_EQ(write(UINT_MAX), "4294967295");
	EXPECT_EQ(write(LONG_MIN), "-9223372036854775808");
	EXPECT_EQ(write(ULONG_MAX), "18446744073709551615");
	EXPECT_EQ(write("%+u", 5u), "+5");
	EXPECT_EQ(write("%#b", ULLONG_MAX), "0b" + std::string(64, '1'));
	// A negative signed char under "%x" keeps its sign ("-1") and is not widened to "ff".
	EXPECT_EQ(write("%x", static_cast<signed char>(-1)), "-1");
}

TEST(TextConverterTest, Characters)
{
	EXPECT_EQ(write('A'), "A");
	EXPECT_EQ(write("%c", 'A'), "A");
	EXPECT_EQ(write("%d", 'A'), "65");
	EXPECT_EQ(write("%d", static_cast<char>(-1)), "-1");
	EXPECT_EQ(write("%c", 65), "A");
	// %c on an integer writes its low byte only: 0x141 gives 0x41 'A', 0x4142 gives 'B', and
	// 0x4142434445464748 gives 0x48 'H'.
	EXPECT_EQ(write("%c", 0x141), "A");
	EXPECT_EQ(write("%c", static_cast<unsigned short>(0x4142)), "B");
	EXPECT_EQ(write("%c", 0x4142434445464748LL), "H");
	EXPECT_EQ(write("%3c", static_cast<unsigned char>('x')), "  x");
	// Only char writes a character with the default spec.
	EXPECT_EQ(write(static_cast<unsigned char>('A')), "65");
}

TEST(TextConverterTest, Booleans)
{
	// A bool is a word by default or under %s. Under a numeric conversion or %c it is 1 or 0.
	// Width pads the word.
	EXPECT_EQ(write(true), "true");
	EXPECT_EQ(write("%s", false), "false");
	EXPECT_EQ(write("%d", true), "1");
	EXPECT_EQ(write("%c", true), "1");
	EXPECT_EQ(write("%x", false), "0");
	EXPECT_EQ(write("%5s", true), " true");
	EXPECT_EQ(write("%-6s", false), "false ");
}

TEST(TextConverterTest, Strings)
{
	EXPECT_EQ(write("abc"), "abc");
	EXPECT_EQ(write(std::string("abc")), "abc");
	EXPECT_EQ(write("%05s", "ab"), "000ab");
	EXPECT_EQ(write("%-4s", std::string("ab")), "ab  ");
	// Strings ignore precision and %c and are written whole. "%05s" still pads with zeros, and an
	// embedded NUL survives because the length is kept.
	EXPECT_EQ(write("%.2s", "abcdef"), "abcdef");
	EXPECT_EQ(write("%c", "abcdef"), "abcdef");
	EXPECT_EQ(write(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(TextConverterTest, StringWithNumericSpecIsAMismatch)
{
	for(const char* conversion: {"%d", "%x", "%f"})
	{
		SCOPED_TRACE(conversion);
		TextConverter conv{FormatSpec(conversion)};
		try
		{
			// A std::string under a numeric conversion throws format_mismatch. The const char*
			// write throws a lexical_error too, and neither failure marks the converter filled.
			conv << std::string("abc");
			FAIL() << "no exception";
		}
		catch(const format_mismatch& error)
		{
			EXPECT_STREQ(error.what(), "string conversion with numeric format");
		}
		EXPECT_THROW(conv << "abc", lexical_error);
		EXPECT_FALSE(conv.filled);
	}
}

TEST(TextConverterTest, NullStringIsALogicErrorBeforeTheSpec)
{
	TextConverter conv{FormatSpec("%d")};
	const char* null = nullptr;
	EXPECT_THROW(conv << null, std::logic_error);
	// The format_mismatch clause is tried first, so it fails the test even if that type derives
	// from std::logic_error. This is what shows the null check runs before the spec check.
	try
	{
		conv << null;
	}
	catch(const format_mismatch&)
	{
		FAIL() << "the FormatSpec was checked first";
	}
	catch(const std::logic_error&)
	{
	}
}

TEST(TextConverterTest, Pointers)
{
	const void* pointer = reinterpret_cast<const void*>(std::uintptr_t(0xbeef));
	// With no conversion the address is written in decimal: 0xbeef is 48879. %p and %P give hex
	// with a prefix in lower and upper case, and %c gives the low byte.
	EXPECT_EQ(write(pointer), "48879");
	EXPECT_EQ(write("%p", pointer), "0xbeef");
	EXPECT_EQ(write("%P", pointer), "0XBEEF");
	EXPECT_EQ(write("%c", pointer), "\xef");
}

TEST(TextConverterTest, OtherTypesGoThroughTheStream)
{
	EXPECT_EQ(write(Streamable{42}), "42");
	EXPECT_EQ(write("%05d", Streamable{-42}), "-0042");
	EXPECT_EQ(write("%x", Streamable{255}), "ff");
	EXPECT_EQ(write("%-4d", Streamable{7}), "7   ");
	EXPECT_EQ(write(SECOND), "1");
	EXPECT_EQ(write("%3d", FIRST), "  0");
}

TEST(TextConverterTest, FieldsSetDirectly)
{
	FormatSpec spec;
	// Fields set by hand skip the parsing of conversion text. Here uppercase also capitalises the
	// binary prefix ("0B").
	spec.type = FormatSpec::NUMERIC;
	spec.base = 2;
	spec.showbase = true;
	spec.uppercase = true;
	TextConverter binary(spec);
	binary << 5;
	EXPECT_EQ(binary.get(), "0B101");

	// Bases other than 16, 8 and 2 write decimal digits.
	for(int base: {0, 1, 3, 36, -16})
	{
		SCOPED_TRACE(base);
		// Any base outside 16, 8 and 2, including 0, negatives and 36, falls back to decimal
		// digits.
		spec.base = base;
		TextConverter conv(spec);
		conv << 1234;
		EXPECT_EQ(conv.get(), "1234");
	}
}
