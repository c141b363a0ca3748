// Tests of the regular-expression compiler and its byte-code listing.
#include "strings/regex.h"

#include <gtest/gtest.h>

#include "strings/format.h"
#include "regex_test_listing.h"

using namespace Vyn;

namespace {

// The byte code as upper-case hex bytes separated by spaces.
std::string code_bytes(const Regex& regex)
{
	// Test::listed_code recovers the raw bytes from the dump_code listing. Each byte passes
	// through unsigned char first, so E9 prints as two hex digits and not as a sign-extended int.
	std::string bytes;
	for(char c: Test::listed_code(regex))
		bytes += format(bytes.empty() ? "%02X" : " %02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
	return bytes;
}

// Only construction is tried. A bad_regex yields its what() text, a clean compile gives "no
// error", and any other exception propagates and fails the test.
std::string error_of(const std::string& pattern)
{
	try
	{
		Regex regex(pattern);
	}
	catch(const bad_regex& error)
	{
		return error.what();
	}
	return "no error";
}

// The number of groups, seen through a match of the pattern against text.
unsigned groups_in_match(const Regex& regex, const std::string& text)
{
	// Indices are probed upward until group() throws out_of_range. The count therefore includes
	// group 0, so a pattern without parentheses reports 1.
	RegMatch match = regex.match(text);
	unsigned count = 0;
	try
	{
		for(;; ++count)
			match.group(count);
	}
	catch(const std::out_of_range&)
	{ }
	return count;
}

// Seven opening parentheses plus group 0 give 8 groups in a match. That count includes groups on
// branches the match did not take, as the match of "int" shows.
const std::string type_name_pattern =
	"^(void|float|int|bool|[ib]?vec[234]|mat[234](x[234])?|sampler((1D|2D)(Array)?(Shadow)?|Cube(Shadow)?|3D))$";

} // namespace

TEST(RegexTest, ByteCode)
{
	// Every listing is framed by GROUP_BEGIN 0 (03 00 00) and GROUP_END 0 (04 00 00), so a{0} or
	// a{,0} compile to the frame alone. Jump offsets are 16-bit little-endian and counted from the
	// end of the jump. In a*, the ND_JUMP ending at 6 skips 5 bytes to GROUP_END at 11. The back
	// jump FB FF (-5) ends at 11 and lands on MATCH_CHAR at 6.
	const struct { const char* pattern; const char* bytes; } cases[] = {
		{"", "03 00 00 04 00 00"},
		{"a{0}", "03 00 00 04 00 00"},
		{"a{}", "03 00 00 04 00 00"},
		{"a{0,0}", "03 00 00 04 00 00"},
		{"a{,0}", "03 00 00 04 00 00"},
		{"a", "03 00 00 08 61 04 00 00"},
		{"a*", "03 00 00 02 05 00 08 61 02 FB FF 04 00 00"},
		{"a{,}", "03 00 00 02 05 00 08 61 02 FB FF 04 00 00"},
		{"a{0,}", "03 00 00 02 05 00 08 61 02 FB FF 04 00 00"},
		{"a+", "03 00 00 08 61 02 FB FF 04 00 00"},
		{"a?", "03 00 00 02 02 00 08 61 04 00 00"},
		{"a{2,4}", "03 00 00 08 61 08 61 02 07 00 08 61 02 02 00 08 61 04 00 00"},
		{"a{2,}", "03 00 00 08 61 08 61 02 FB FF 04 00 00"},
		{"a{2,65535}", "03 00 00 08 61 08 61 02 FB FF 04 00 00"},
		{"a{3}", "03 00 00 08 61 08 61 08 61 04 00 00"},
		{"a{,2}", "03 00 00 02 07 00 08 61 02 02 00 08 61 04 00 00"},
		{"a|bc|d", "03 00 00 02 08 00 02 0C 00 08 61 01 09 00 08 62 08 63 01 02 00 08 64 04 00 00"},
		{"a|", "03 00 00 02 05 00 08 61 01 00 00 04 00 00"},
		{"(ab)?", "03 00 00 02 0A 00 03 01 00 08 61 08 62 04 01 00 04 00 00"},
		{"(a|b)", "03 00 00 03 01 00 02 05 00 08 61 01 02 00 08 62 04 01 00 04 00 00"},
		{"^([0-9]+)x([0-9]+)$",
			"03 00 00 06 03 01 00 09 30 39 02 FA FF 04 01 00 08 78 03 02 00 09 30 39 02 FA FF 04 02 00 07 04 00 00"},
		{".", "03 00 00 0B 04 00 00"},
		{"\\.", "03 00 00 08 2E 04 00 00"},
		{"\\n", "03 00 00 08 6E 04 00 00"},
		{"]-", "03 00 00 08 5D 08 2D 04 00 00"},
		{"\xE9", "03 00 00 08 E9 04 00 00"},
		{"[a-z]", "03 00 00 09 61 7A 04 00 00"},
		{"[x]", "03 00 00 08 78 04 00 00"},
		{"[^]]", "03 00 00 05 08 5D 04 00 00"},
		{"[a-c-e]", "03 00 00 09 61 65 04 00 00"},
		{"[z-a]", "03 00 00 09 7A 61 04 00 00"},
		{"[(|)]", "03 00 00 0A 00 00 00 00 00 03 00 00 00 00 00 00 00 00 00 10 "
			"00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 04 00 00"},
	};
	// A one-member set compiles like the bare character. A single range becomes MATCH_RANGE with
	// its ends in pattern order, even when reversed as in [z-a]. SCOPED_TRACE tells apart the
	// cases that share equal bytes.
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.pattern);
		EXPECT_EQ(code_bytes(Regex(c.pattern)), c.bytes);
	}
}

TEST(RegexTest, BracketSets)
{
	EXPECT_EQ(code_bytes(Regex("[^abc]")), "03 00 00 05 0A "
		"00 00 00 00 00 00 00 00 00 00 00 00 0E 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
		"04 00 00");
	EXPECT_EQ(code_bytes(Regex("[a-zA-Z_]")), "03 00 00 0A "
		"00 00 00 00 00 00 00 00 FE FF FF 87 FE FF FF 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
		"04 00 00");

	// "]" first is a member, "-" first or last is literal.
	const struct { const char* pattern; const char* inside; const char* outside; } sets[] = {
		{"[]a]", "]a", "b["},
		{"[-a]", "-a", "b"},
		{"[a-]", "-a", "b"},
		{"[ab-d]", "abcd", "e-"},
	};
	for(const auto& s: sets)
	{
		SCOPED_TRACE(s.pattern);
		// The anchors make each one-character text match through the set alone. An empty RegMatch
		// means no match.
		Regex regex(std::string("^")+s.pattern+"$");
		for(const char* c=s.inside; *c; ++c)
			EXPECT_FALSE(regex.match(std::string(1, *c)).empty()) << *c;
		for(const char* c=s.outside; *c; ++c)
			EXPECT_TRUE(regex.match(std::string(1, *c)).empty()) << *c;
	}
	// A backslash is an ordinary member, and the set ends at the first "]" after the first member.
	EXPECT_FALSE(Regex("^[\\]]$").match("\\]").empty());
}

TEST(RegexTest, GroupCount)
{
	EXPECT_EQ(groups_in_match(Regex("a"), "a"), 1u);
	// Group 1 counts although the match takes the b branch. An escaped '(' or a '(' inside
	// brackets opens no group.
	EXPECT_EQ(groups_in_match(Regex("(a)|b"), "b"), 2u);
	EXPECT_EQ(groups_in_match(Regex("\\(a[(]"), "(a("), 1u);
	EXPECT_EQ(groups_in_match(Regex(type_name_pattern), "int"), 8u);
}

TEST(RegexTest, SyntaxErrors)
{
	// The caret line puts '^' under the fault. For an unmatched '(' that is the '(' left open, so
	// "(a(b" points at index 2 and "((a)" at index 0. For a bad bound it is the '{'. Parenthesis
	// balance is reported before atom errors, so "*(" names the '(' and not the '*'.
	const struct { const char* pattern; const char* message; } cases[] = {
		{"a(b", "unmatched '('\na(b\n ^"},
		{"a)b", "unmatched ')'\na)b\n ^"},
		{"a[b", "unmatched '['\na[b\n ^"},
		{"[", "unmatched '['\n[\n^"},
		{"[^", "unmatched '['\n[^\n^"},
		{"[]", "unmatched '['\n[]\n^"},
		{"*a", "invalid atom\n*a\n^"},
		{"a\\", "stray backslash\na\\\n ^"},
		{"((a)", "unmatched '('\n((a)\n^"},
		{"(a(b", "unmatched '('\n(a(b\n  ^"},
		{"*(", "unmatched '('\n*(\n ^"},
		{"a)(", "unmatched ')'\na)(\n ^"},
		{"a**", "invalid atom\na**\n  ^"},
		{"a+?", "invalid atom\na+?\n  ^"},
		{"a{2}{3}", "invalid atom\na{2}{3}\n    ^"},
		{"a}", "invalid atom\na}\n ^"},
		{"a|*", "invalid atom\na|*\n  ^"},
		{"(|+)", "invalid atom\n(|+)\n  ^"},
		{"a{3,1}", "invalid bound\na{3,1}\n ^"},
		{"a{x}", "invalid bound\na{x}\n ^"},
		{"a{2,x}", "invalid bound\na{2,x}\n ^"},
		{"a{2", "invalid bound\na{2\n ^"},
		{"a{", "invalid bound\na{\n ^"},
		{"a{2,3", "invalid bound\na{2,3\n ^"},
		// Bounds never wrap to 16 bits.
		{"a{65536}", "invalid bound\na{65536}\n ^"},
		{"a{1,70000}", "invalid bound\na{1,70000}\n ^"},
		{"a{99999999999}", "invalid bound\na{99999999999}\n ^"},
	};
	for(const auto& c: cases)
		EXPECT_EQ(error_of(c.pattern), c.message) << c.pattern;
}

TEST(RegexTest, ErrorWindow)
{
	// Plain digits hold no metacharacters, so only the one planted character can fail.
	std::string pattern(100, 'x');
	for(int i=0; i<100; ++i)
		pattern[i] = static_cast<char>('0'+i%10);

	// The window shows 60 characters starting 40 before the fault, so the '[' at 70 shows
	// characters 30 to 89. A fault before index 40 starts the window at 0. For the '{' at index 94
	// of the 99-character substring, the window runs from 54 to the end, which is 45 characters.
	std::string late = pattern;
	late[70] = '[';
	EXPECT_EQ(error_of(late), "unmatched '['\n"+late.substr(30, 60)+"\n"+std::string(40, ' ')+"^");

	std::string early = pattern;
	early[10] = ')';
	EXPECT_EQ(error_of(early), "unmatched ')'\n"+early.substr(0, 60)+"\n"+std::string(10, ' ')+"^");

	std::string near_end = pattern;
	near_end[95] = '{';
	EXPECT_EQ(error_of(near_end.substr(1)), "invalid bound\n"+near_end.substr(55)+"\n"+std::string(40, ' ')+"^");
}

TEST(RegexTest, EncodingLimits)
{
	// An explicit maximum of 65535 is no maximum.
	EXPECT_EQ(code_bytes(Regex("a{2,65535}")), code_bytes(Regex("a{2,}")));
	// A maximum of 65535 also counts as no maximum when the minimum is 0.
	EXPECT_EQ(code_bytes(Regex("a{0,65535}")), code_bytes(Regex("a*")));

	// Jumps must fit in 16 bits: a loop over an atom of 32764 bytes is the longest.
	EXPECT_NO_THROW(Regex("(a{16379})*"));
	// The group holds 16379 two-byte MATCH_CHARs plus a 3-byte GROUP_BEGIN and a 3-byte GROUP_END,
	// 32764 bytes in all. Adding the 3-byte back jump gives jump spans of 32767, the largest
	// signed 16-bit value; one more 'a' makes 32769. The caret marks the operator, '{' or '|' that
	// emits the overflowing jump.
	EXPECT_EQ(error_of("(a{16380})*"), "jump out of range\n(a{16380})*\n" + std::string(10, ' ') + "^");
	EXPECT_EQ(error_of("b(a{16380})+"), "jump out of range\nb(a{16380})+\n" + std::string(11, ' ') + "^");
	EXPECT_EQ(error_of("a{2,16000}"), "jump out of range\na{2,16000}\n ^");
	EXPECT_EQ(error_of("a{20000}|b|c"), "jump out of range\na{20000}|b|c\n" + std::string(8, ' ') + "^");
	EXPECT_EQ(error_of("a|b{20000}|c"), "jump out of range\na|b{20000}|c\n" + std::string(10, ' ') + "^");

	// At most 65535 groups besides group 0.
	std::string groups;
	for(int i=0; i<65535; ++i)
		groups += "()";
	// 65535 empty pairs plus group 0 give 65536 groups. One more group is refused, and only the
	// first line of that message is compared.
	EXPECT_EQ(groups_in_match(Regex(groups), "x"), 65536u);
	EXPECT_EQ(error_of(groups+"(x)").substr(0, 16), "too many groups\n");

	// Repetitions cannot ask for unbounded amounts of code.
	EXPECT_NO_THROW(Regex("a{65535}"));
	// Repetition sizes multiply under nesting. a{65535} compiles alone, but 60000 copies of a
	// 60000-character group are refused at the outer '{', index 10.
	EXPECT_EQ(error_of("(a{60000}){60000}"), "regex too large\n(a{60000}){60000}\n          ^");
	EXPECT_EQ(error_of("(a{60000}){8}b{65535}").substr(0, 16), "regex too large\n");

	// Deep nesting is refused before it can exhaust the stack.
	EXPECT_NO_THROW(Regex(std::string(256, '(')+std::string(256, ')')));
	// 256 nested groups compile. For 257, the window starts at 216 and the caret, 40 characters
	// in, marks the '(' at index 256 that opens the 257th level.
	const std::string deep = std::string(257, '(')+std::string(257, ')');
	EXPECT_EQ(error_of(deep), "groups nested too deeply\n"+deep.substr(216, 60)+"\n"+std::string(40, ' ')+"^");
}

TEST(RegexTest, DumpCode)
{
	// Each line gives the offset right-aligned, the instruction bytes padded to a fixed column,
	// and the mnemonic. Jump lines add the signed offset and, in parentheses, the target: the
	// jump's end plus the offset, as in 10 + 3 - 6 = 7. Printable characters are quoted and other
	// characters are shown in decimal.
	EXPECT_EQ(Regex("a").dump_code(),
		"  0: 03 00 00  GROUP_BEGIN 0\n"
		"  3: 08 61     MATCH_CHAR 'a'\n"
		"  5: 04 00 00  GROUP_END 0\n");
	EXPECT_EQ(Regex("^([0-9]+)x([0-9]+)$").dump_code(),
		"  0: 03 00 00  GROUP_BEGIN 0\n"
		"  3: 06        MATCH_BEGIN\n"
		"  4: 03 01 00  GROUP_BEGIN 1\n"
		"  7: 09 30 39  MATCH_RANGE 48-57\n"
		" 10: 02 FA FF  ND_JUMP -6 (7)\n"
		" 13: 04 01 00  GROUP_END 1\n"
		" 16: 08 78     MATCH_CHAR 'x'\n"
		" 18: 03 02 00  GROUP_BEGIN 2\n"
		" 21: 09 30 39  MATCH_RANGE 48-57\n"
		" 24: 02 FA FF  ND_JUMP -6 (21)\n"
		" 27: 04 02 00  GROUP_END 2\n"
		" 30: 07        MATCH_END\n"
		" 31: 04 00 00  GROUP_END 0\n");
	EXPECT_EQ(Regex("a|.").dump_code(),
		"  0: 03 00 00  GROUP_BEGIN 0\n"
		"  3: 02 05 00  ND_JUMP +5 (11)\n"
		"  6: 08 61     MATCH_CHAR 'a'\n"
		"  8: 01 01 00  JUMP +1 (12)\n"
		" 11: 0B        MATCH_ANY\n"
		" 12: 04 00 00  GROUP_END 0\n");
	EXPECT_EQ(Regex("\t\xC8").dump_code(),
		"  0: 03 00 00  GROUP_BEGIN 0\n"
		"  3: 08 09     MATCH_CHAR 9\n"
		"  5: 08 C8     MATCH_CHAR 200\n"
		"  7: 04 00 00  GROUP_END 0\n");

	// MATCH_MASK outgrows the byte column, so its mnemonic goes on a continuation line without an
	// offset. listed_code skips that line.
	std::string set;
	for(int i=0; i<32; ++i)
		set += (i==12 ? " 0E" : " 00");
	EXPECT_EQ(Regex("[^abc]").dump_code(),
		"  0: 03 00 00  GROUP_BEGIN 0\n"
		"  3: 05        NEGATE\n"
		"  4: 0A"+set+"  \n"
		"               MATCH_MASK"+set+"\n"
		" 37: 04 00 00  GROUP_END 0\n");
}
