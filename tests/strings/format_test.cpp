// Tests of format strings: literal copying, argument conversion and the errors of each step.
#include "strings/format.h"

#include <gtest/gtest.h>

using namespace Vyn;

namespace {

// Runs call and requires a format_error with exactly this message; any other exception escapes and
// fails the test.
template<typename Call>
void expect_format_error(Call call, const char* message)
{
	try
	{
		call();
		ADD_FAILURE() << "no exception, expected " << message;
	}
	catch(const format_error& error)
	{
		EXPECT_STREQ(error.what(), message);
	}
}

// Used to check that an enumerator prints as its integer value.
enum Color { RED, GREEN };

} // namespace

TEST(FormatTest, ArgumentsAndLiterals)
{
	EXPECT_EQ(format("conversion of '%s' to integer", "12x"), "conversion of '12x' to integer");
	EXPECT_EQ(format("x%sy%sz", "1", 2), "x1y2z");
	EXPECT_EQ(format("%5s|", "ab"), "   ab|");
	EXPECT_EQ(format("%-5s|", std::string("ab")), "ab   |");
	EXPECT_EQ(format("CUR%+d", 5), "CUR+5");
	EXPECT_EQ(format("%#x", 255), "0xff");
	EXPECT_EQ(format("%c", 65), "A");
	// '%%' copies one '%' into the output.
	EXPECT_EQ(format("%d%%", 5), "5%");
	EXPECT_EQ(format("%s:%d: %s", std::string("file"), 12u, "bad"), "file:12: bad");
	EXPECT_EQ(format("%d", GREEN), "1");
	// The unsigned short prints as 65535, not as a negative number.
	EXPECT_EQ(format("[%d]", static_cast<unsigned short>(65535)), "[65535]");
	// The letter picks notation, never the type read.
	EXPECT_EQ(format("%s", 42), "42");
	EXPECT_EQ(format("%d", 1.5), "1.5");
}

TEST(FormatTest, FormatterWithoutArguments)
{
	EXPECT_EQ(Formatter("100%%").str(), "100%");
	EXPECT_EQ(Formatter("%%d").str(), "%d");
	EXPECT_EQ(Formatter("").str(), "");
	EXPECT_EQ(Formatter("plain text").str(), "plain text");
}

TEST(FormatTest, Errors)
{
	expect_format_error([] { Formatter("abc%"); }, "Malformed format string");
	expect_format_error([] { Formatter f("%d abc%"); f(1); }, "Malformed format string");
	expect_format_error([] { format("ab%5", 1); }, "Malformed format string");
	expect_format_error([] { format("ab%5.", 1); }, "Malformed format string");
	// For an unreadable conversion the message is the conversion text after '%' instead of a
	// sentence.
	expect_format_error([] { format("%5.2lf", 1.0); }, "5.2l");
	expect_format_error([] { format("%ld", 1L); }, "l");
	expect_format_error([] { format("% d", 1); }, " d");
	expect_format_error([] { format("%99999999999d", 1); }, "99999999999d");
	expect_format_error([] { format("%.99999999999f", 1.0); }, ".99999999999f");
	// One argument for two conversions counts as too few.
	expect_format_error([] { Formatter("%d %d")(1).str(); }, "Too few arguments for format");
	expect_format_error([] { format("%d", 1, 2); }, "Too many arguments for format");
	// Text with no conversion takes no argument, so any argument is too many.
	expect_format_error([] { format("plain text", 1); }, "Too many arguments for format");
}

// The letter chooses notation, but '%d' cannot turn a string into a number, and the writer's
// format_mismatch reaches the caller.
TEST(FormatTest, MismatchedArgumentThrowsTheWritersException)
{
	try
	{
		format("%d", std::string("abc"));
		FAIL() << "no exception";
	}
	catch(const format_mismatch& error)
	{
		EXPECT_STREQ(error.what(), "string conversion with numeric format");
	}
}

// Copying or assigning a formatter after one argument keeps its place in its format string. All
// three therefore resume at b= and end equal, and the assigned one's own text is discarded.
TEST(FormatTest, CopyContinuesOnItsOwnFormatString)
{
	Formatter original("a=%d, b=%s, c=%x.");
	original(1);
	Formatter copy(original);
	Formatter assigned("unused %d");
	assigned = original;
	original("two")(255);
	copy("two")(255);
	assigned("two")(255);
	EXPECT_EQ(original.str(), "a=1, b=two, c=ff.");
	EXPECT_EQ(copy.str(), original.str());
	EXPECT_EQ(assigned.str(), original.str());
}
