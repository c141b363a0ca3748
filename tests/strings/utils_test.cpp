// Tests of the byte-string utilities.
#include "strings/utils.h"

#include <stdexcept>

#include <gtest/gtest.h>

using namespace Vyn;

using Pieces = std::vector<std::string>;

TEST(UtilsTest, CompareNocase)
{
	EXPECT_EQ(compare_nocase("Path", "pATH"), 0);
	EXPECT_LT(compare_nocase("abc", "abd"), 0);
	EXPECT_GT(compare_nocase("ABD", "abc"), 0);
	// When one string is a prefix of the other, the result is the next byte of the longer one, not
	// lowered, and negated when it belongs to the second string: 'c' gives 99 and 'C' gives -67.
	EXPECT_EQ(compare_nocase("abc", "ab"), 99);
	EXPECT_EQ(compare_nocase("ab", "abC"), -67);
	EXPECT_EQ(compare_nocase("", ""), 0);
	// Bytes 0x80-0xFF count as negative.
	EXPECT_GT(compare_nocase("a", "a\xe4"), 0);
	EXPECT_LT(compare_nocase("\xe4", "a"), 0);
	// Lowered, "Z" sorts after "_" (0x5F).
	EXPECT_GT(compare_nocase("Z", "_"), 0);
}

TEST(UtilsTest, CaseConversionIsAsciiOnly)
{
	// Only A-Z and a-z change. Their neighbours '@', '[', '`' and '{' and the high bytes stay as
	// they are.
	EXPECT_EQ(tolower("AbC-Z@[\xc4"), "abc-z@[\xc4");
	EXPECT_EQ(toupper("aBc-z`{\xe4"), "ABC-Z`{\xe4");
}

TEST(UtilsTest, ClassTests)
{
	// An empty string passes every is_all_* test. Only ASCII letters and digits count, so '_' and
	// high bytes fail.
	EXPECT_TRUE(is_all_digits(""));
	EXPECT_TRUE(is_all_digits("0123456789"));
	EXPECT_FALSE(is_all_digits("12a"));
	EXPECT_TRUE(is_all_alpha("azAZ"));
	EXPECT_FALSE(is_all_alpha("a\xe4"));
	EXPECT_FALSE(is_all_alpha("a1"));
	EXPECT_TRUE(is_all_alnum("a1Z9"));
	EXPECT_FALSE(is_all_alnum("a_1"));
	EXPECT_TRUE(is_all_alnum(""));
}

TEST(UtilsTest, Strip)
{
	EXPECT_EQ(strip(" \t\r\n"), "");
	EXPECT_EQ(strip("  a b \n"), "a b");
	// Only space, tab, CR and LF are stripped; vertical tab and form feed stay.
	EXPECT_EQ(strip("\va\f"), "\va\f");
	EXPECT_EQ(strip(""), "");
}

TEST(UtilsTest, CUnescape)
{
	EXPECT_EQ(c_unescape("\\x41\\101\\n"), "AA\n");
	EXPECT_EQ(c_unescape("\\a\\b\\f\\n\\r\\t\\v\\\\\\\"\\'"), "\a\b\f\n\r\t\v\\\"'");
	EXPECT_EQ(c_unescape("\\xfF\\377\\000x"), std::string("\xff\xff\0x", 4));
	EXPECT_EQ(c_unescape(""), "");
	// Each of these is rejected: \x with fewer than two hex digits, octal with fewer than three
	// digits or above 0377, a trailing backslash, and letters outside the known set, including \?
	// and \e. Every failure throws invalid_argument with the message "c_unescape".
	for(const char* bad: {"\\x4", "\\8", "\\400", "\\q", "\\", "\\0a", "\\?", "\\e", "\\xg0", "\\01"})
	{
		SCOPED_TRACE(bad);
		try
		{
			c_unescape(bad);
			ADD_FAILURE() << "no exception";
		}
		catch(const std::invalid_argument& error)
		{
			EXPECT_STREQ(error.what(), "c_unescape");
		}
	}
}

TEST(UtilsTest, CEscape)
{
	// The flag decides whether bytes 0x80-0xFF become three-digit octal. Control bytes and both
	// quotes are escaped either way, ESC becomes \033, and 0x7f stays raw here.
	EXPECT_EQ(c_escape("\x01\"\xe4", true), "\\001\\\"\\344");
	EXPECT_EQ(c_escape("\x01\"\xe4", false), "\\001\\\"\xe4");
	EXPECT_EQ(c_escape("\a\b\t\n\v\f\r'\\\x1b\x7f", true), "\\a\\b\\t\\n\\v\\f\\r\\'\\\\\\033\x7f");

	std::string every_byte;
	for(int byte = 0; byte < 256; ++byte)
		every_byte += static_cast<char>(byte);
	// Every one of the 256 bytes survives the round trip with either flag, so c_unescape inverts
	// c_escape.
	EXPECT_EQ(c_unescape(c_escape(every_byte, true)), every_byte);
	EXPECT_EQ(c_unescape(c_escape(every_byte, false)), every_byte);
}

TEST(UtilsTest, Split)
{
	// split treats each separator character alone and drops empty pieces. The count limits the
	// number of splits, after which the rest is kept with its leading separators skipped, so
	// ",a,b,c" with 1 gives "a" and "b,c". An empty separator set or 0 splits returns the input
	// whole.
	EXPECT_EQ(split("a,,b,", ",", -1), (Pieces{"a", "b"}));
	EXPECT_EQ(split("", ",", -1), Pieces{});
	EXPECT_EQ(split(",,", ',', -1), Pieces{});
	EXPECT_EQ(split(",a,b,c", ',', 1), (Pieces{"a", "b,c"}));
	EXPECT_EQ(split("a b\tc", " \t", -1), (Pieces{"a", "b", "c"}));
	EXPECT_EQ(split("a,b", "", -1), Pieces{"a,b"});
	EXPECT_EQ(split("a,b,", ',', 0), Pieces{"a,b,"});
	// The last piece is taken whole only once a new piece begins.
	EXPECT_EQ(split("a,", ',', 1), Pieces{"a"});
	// Trailing separators stay inside the final piece "b,,".
	EXPECT_EQ(split("a,b,,", ',', 1), (Pieces{"a", "b,,"}));
}

TEST(UtilsTest, SplitLong)
{
	EXPECT_EQ(split_long("a--b----c", "--", -1), (Pieces{"a", "b", "c"}));
	// The separator is matched whole from the left, so "---" splits after its first two dashes and
	// the third stays on "b".
	EXPECT_EQ(split_long("--a---b--", "--", -1), (Pieces{"a", "-b"}));
	EXPECT_EQ(split_long("a--b--c", "--", 1), (Pieces{"a", "b--c"}));
	EXPECT_EQ(split_long("", "--", -1), Pieces{});
}

TEST(UtilsTest, SplitFields)
{
	// split_fields keeps empty fields, including a trailing one, yet an empty input gives no
	// fields at all.
	EXPECT_EQ(split_fields("a,,b,", ',', -1), (Pieces{"a", "", "b", ""}));
	EXPECT_EQ(split_fields(",a", ",", -1), (Pieces{"", "a"}));
	EXPECT_EQ(split_fields("a,b,c", ',', 1), (Pieces{"a", "b,c"}));
	EXPECT_EQ(split_fields("a,", ',', 0), Pieces{"a,"});
	// After the last allowed split the rest is kept whole, even when it begins with a separator.
	EXPECT_EQ(split_fields(",,b", ',', 1), (Pieces{"", ",b"}));
	EXPECT_EQ(split_fields("a,", ',', 1), (Pieces{"a", ""}));
	EXPECT_EQ(split_fields("", ',', -1), Pieces{});
	EXPECT_EQ(split_fields("a::b::", "::", -1), (Pieces{"a", "b", ""}));
}

TEST(UtilsTest, EmptySeparatorStringIsRejected)
{
	// Both string-separator functions throw invalid_argument named after themselves on an empty
	// separator. The cast picks split_fields' string overload.
	for(auto [name, call]: {std::pair{"split_long", &split_long},
	                         std::pair{"split_fields", static_cast<Pieces (*)(const std::string&, const std::string&, int)>(&split_fields)}})
	{
		SCOPED_TRACE(name);
		try
		{
			call("abc", "", -1);
			ADD_FAILURE() << "no exception";
		}
		catch(const std::invalid_argument& error)
		{
			EXPECT_STREQ(error.what(), name);
		}
	}
}
