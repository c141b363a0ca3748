// Tests of conversion parsing and of the stream mapping of FormatSpec.
#include "strings/format_spec.h"

#include <sstream>

#include <gtest/gtest.h>

#include "strings/lexical_error.h"

using namespace Vyn;

TEST(FormatSpecTest, DefaultsAndReset)
{
	// The flags and letter set many fields, so reset must restore each default checked below.
	FormatSpec spec("%-+#012.3X");
	spec.reset();
	EXPECT_EQ(spec.width, 0);
	EXPECT_EQ(spec.precision, 6);
	EXPECT_FALSE(spec.showpos);
	EXPECT_EQ(spec.fill, u' ');
	EXPECT_EQ(spec.base, 10);
	EXPECT_FALSE(spec.showbase);
	EXPECT_EQ(spec.float_mode, FormatSpec::GENERAL);
	EXPECT_FALSE(spec.showpoint);
	EXPECT_EQ(spec.align, FormatSpec::RIGHT);
	EXPECT_FALSE(spec.uppercase);
	EXPECT_EQ(spec.type, FormatSpec::STRING);
}

TEST(FormatSpecTest, FlagsWidthAndPrecision)
{
	// The '-' flag wins over '0', so the fill stays a space; 'e' sets scientific notation and the
	// numeric type.
	FormatSpec left("%-08.3e");
	EXPECT_EQ(left.align, FormatSpec::LEFT);
	EXPECT_EQ(left.fill, u' ');
	EXPECT_EQ(left.width, 8);
	EXPECT_EQ(left.precision, 3);
	EXPECT_EQ(left.float_mode, FormatSpec::SCIENTIFIC);
	EXPECT_EQ(left.type, FormatSpec::NUMERIC);

	// '-' drops the zero fill in either order.
	EXPECT_EQ(FormatSpec("%0-5d").fill, u' ');

	// '#' sets both showbase and showpoint, and '0' without '-' gives a zero fill.
	FormatSpec alt("%#+05x");
	EXPECT_TRUE(alt.showbase);
	EXPECT_TRUE(alt.showpoint);
	EXPECT_TRUE(alt.showpos);
	EXPECT_EQ(alt.fill, u'0');
	EXPECT_EQ(alt.width, 5);
	EXPECT_EQ(alt.base, 16);
	EXPECT_FALSE(alt.uppercase);

	// A bare '.' means precision 0, while no precision keeps the default of 6; a letter with no
	// '%' is also accepted.
	EXPECT_EQ(FormatSpec("%.f").precision, 0);
	EXPECT_EQ(FormatSpec("%5f").precision, 6);
	EXPECT_EQ(FormatSpec("x").base, 16);
}

TEST(FormatSpecTest, ConversionLetters)
{
	struct Case { const char* text; int base; FormatSpec::FloatMode mode; FormatSpec::Type type; bool uppercase; bool showbase; };
	// 'i' gives base 0, 'P' adds showbase to uppercase hex, and each uppercase letter here sets
	// uppercase.
	const Case cases[] = {
		{"d", 10, FormatSpec::GENERAL, FormatSpec::NUMERIC, false, false},
		{"u", 10, FormatSpec::GENERAL, FormatSpec::NUMERIC, false, false},
		{"i", 0, FormatSpec::GENERAL, FormatSpec::NUMERIC, false, false},
		{"X", 16, FormatSpec::GENERAL, FormatSpec::NUMERIC, true, false},
		{"o", 8, FormatSpec::GENERAL, FormatSpec::NUMERIC, false, false},
		{"b", 2, FormatSpec::GENERAL, FormatSpec::NUMERIC, false, false},
		{"E", 10, FormatSpec::SCIENTIFIC, FormatSpec::NUMERIC, true, false},
		{"F", 10, FormatSpec::FIXED, FormatSpec::NUMERIC, true, false},
		{"g", 10, FormatSpec::GENERAL, FormatSpec::NUMERIC, false, false},
		{"P", 16, FormatSpec::GENERAL, FormatSpec::NUMERIC, true, true},
		{"c", 10, FormatSpec::GENERAL, FormatSpec::CHARACTER, false, false},
		{"s", 10, FormatSpec::GENERAL, FormatSpec::STRING, false, false},
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.text);
		FormatSpec spec(c.text);
		EXPECT_EQ(spec.base, c.base);
		EXPECT_EQ(spec.float_mode, c.mode);
		EXPECT_EQ(spec.type, c.type);
		EXPECT_EQ(spec.uppercase, c.uppercase);
		EXPECT_EQ(spec.showbase, c.showbase);
	}
}

// A later parse changes only the fields its letter names: "d" sets base 10 but keeps the uppercase
// from "X", and "e" sets scientific without touching base.
TEST(FormatSpecTest, ParseKeepsFieldsTheLetterDoesNotName)
{
	FormatSpec spec("X");
	spec.parse("d");
	EXPECT_EQ(spec.base, 10);
	EXPECT_TRUE(spec.uppercase);
	spec.parse("e");
	EXPECT_EQ(spec.base, 10);
	EXPECT_EQ(spec.float_mode, FormatSpec::SCIENTIFIC);
}

TEST(FormatSpecTest, UnreadableTextsThrowWithTheWholeText)
{
	// Rejected are a missing letter, length modifiers, spaces, the uppercase forms of s, c, d and
	// b, empty text, a lone or doubled '%', and numbers too large to hold.
	for(const char* text: {"%5", "%ld", "%d ", "% d", "%S", "%C", "%D", "%B", "", "%", "%%d",
	                       "%99999999999d", "%2147483648d", "%.4294967296f", "%1.99999999999999999999f"})
	{
		SCOPED_TRACE(text);
		try
		{
			FormatSpec spec(text);
			ADD_FAILURE() << "no exception";
		}
		catch(const format_error& error)
		{
			// The message is the whole text given, including its '%'.
			EXPECT_STREQ(error.what(), text);
		}
	}
	// 2147483647, the largest int, is still accepted as a width.
	EXPECT_EQ(FormatSpec("%2147483647d").width, 2147483647);
}

TEST(FormatSpecTest, ApplyReplacesStreamFlags)
{
	std::ostringstream stream;
	// boolalpha and skipws are gone afterwards, so apply replaces the stream's flags instead of
	// adding to them.
	stream.setf(std::ios::boolalpha | std::ios::skipws);
	FormatSpec("%#-+10.3E").apply(stream);
	EXPECT_EQ(stream.flags(), std::ios::showpos | std::ios::uppercase | std::ios::showpoint | std::ios::showbase |
	                          std::ios::left | std::ios::scientific | std::ios::dec);
	EXPECT_EQ(stream.width(), 10);
	EXPECT_EQ(stream.precision(), 3);
	EXPECT_EQ(stream.fill(), ' ');

	FormatSpec("%08x").apply(stream);
	// A zero fill without '-' maps to internal alignment, which puts the padding after a sign or
	// base prefix.
	EXPECT_EQ(stream.flags(), std::ios::internal | std::ios::hex);
	EXPECT_EQ(stream.fill(), '0');

	FormatSpec("%5f").apply(stream);
	EXPECT_EQ(stream.flags(), std::ios::right | std::ios::fixed | std::ios::dec);
	// 'o' sets no float mode bit; base 2 has no stream flag, so 'b' falls back to dec.
	FormatSpec("o").apply(stream);
	EXPECT_EQ(stream.flags(), std::ios::right | std::ios::oct);
	FormatSpec("b").apply(stream);
	EXPECT_EQ(stream.flags(), std::ios::right | std::ios::dec);
}
