// Tests of regular-expression matching and of RegMatch, against a plain thread machine.
#include "strings/reg_match.h"

#include <chrono>
#include <map>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "strings/regex.h"
#include "regex_test_listing.h"

using namespace Vyn;

namespace {

// The groups of a match as "(begin,end)text" or "-" for a group that took no part.
std::string describe(const RegMatch& match)
{
	if(match.empty())
		return "no match";
	std::string text;
	// Groups are read until group throws out_of_range, which marks one past the last group.
	for(unsigned i=0; ; ++i)
	{
		const RegMatch::Group* group;
		try
		{
			group = &match.group(i);
		}
		catch(const std::out_of_range&)
		{
			return text;
		}
		if(i)
			text += ' ';
		// A matched group prints as (begin,end) and its text; an unmatched one prints '-' and its
		// str, which the expected strings show to be empty.
		if(group->match)
			text += "("+std::to_string(group->begin)+","+std::to_string(group->end)+")"+group->str;
		else
			text += "-"+group->str;
	}
}

std::string describe_match(const std::string& pattern, const std::string& text)
{
	return describe(Regex(pattern).match(text));
}

// Thrown when a ReferenceMachine runs out of steps; the comparing test then skips that text.
struct BudgetExceeded { };

/* The matching algorithm followed literally: every start offset in turn, a list of
threads that are never merged, each with its own records, and a loop not repeated
by a thread at the offset where that thread last entered it. */
class ReferenceMachine
{
	// One path through the code: pc is a byte offset into it, records holds one entry per group,
	// and entered maps each loop head to the position where this thread last passed it.
	struct Thread
	{
		std::size_t pc;
		std::vector<RegMatch::Group> records;
		std::map<std::size_t, std::size_t> entered;  // loop head -> offset of the last entry
	};

	std::string code;
	unsigned groups;
	std::set<std::size_t> loop_heads;
	// Steps left for every attempt this machine makes; each instruction executed costs one.
	long budget;

	unsigned u8(std::size_t at) const { return static_cast<unsigned char>(code[at]); }
	// Operands are two bytes, low byte first; s16 goes through short so that, for example, the
	// bytes FE FF read as -2 and jumps can go backward.
	unsigned u16(std::size_t at) const { return u8(at)|u8(at+1)<<8; }
	long s16(std::size_t at) const { return static_cast<short>(u16(at)); }

	// Group by group, the first difference decides: a matched group beats an unmatched one, then
	// the earlier begin wins, then the later end. Equal sets give false, so an earlier best is
	// kept on a tie.
	static bool better(const std::vector<RegMatch::Group>& a, const std::vector<RegMatch::Group>& b)
	{
		for(std::size_t i=0; i<a.size(); ++i)
		{
			if(a[i].match!=b[i].match)
				return a[i].match;
			if(!a[i].match)
				continue;
			if(a[i].begin!=b[i].begin)
				return a[i].begin<b[i].begin;
			if(a[i].end!=b[i].end)
				return a[i].end>b[i].end;
		}
		return false;
	}

	// Length in bytes of each instruction, opcode byte included; opcode 10 carries a 32-byte
	// bitmap with one bit per byte value.
	static unsigned size_of(unsigned op)
	{
		static const unsigned sizes[] = {0, 3, 3, 3, 3, 1, 1, 1, 2, 3, 33, 1};
		return sizes[op];
	}

	// Runs all threads in lockstep from start, one text position per round. Each thread executes
	// non-consuming instructions until a character test, and those that pass wait for the next
	// round. It continues while threads remain, so a longer match found later can still replace
	// best.
	bool attempt(const std::string& text, std::size_t start, std::vector<RegMatch::Group>& best)
	{
		bool result = false;
		std::vector<Thread> threads{{0, std::vector<RegMatch::Group>(groups), {}}};
		for(std::size_t pos=start; ; ++pos)
		{
			const int c = (pos<text.size() ? static_cast<unsigned char>(text[pos]) : -1);
			std::vector<Thread> waiting;
			// Forks are appended during this loop and run later at the same position, so the size
			// is reread each pass and each thread is copied out by value.
			for(std::size_t i=0; i<threads.size(); ++i)
			{
				Thread t = threads[i];
				bool negate = false;
				while(t.pc<code.size())
				{
					if(--budget<0)
						throw BudgetExceeded();
					if(loop_heads.count(t.pc))
						t.entered[t.pc] = pos;
					const unsigned op = u8(t.pc);
					const std::size_t next = t.pc+size_of(op);
					if(op==1)
					{
						t.pc = next+s16(t.pc+1);
						continue;
					}
					if(op==2)
					{
						const std::size_t target = next+s16(t.pc+1);
						// Opcode 2 forks a copy to target while this thread falls through. A
						// backward fork to a loop head this thread entered at this same position
						// is not taken, which stops a loop that consumed nothing from repeating
						// forever.
						if(target>t.pc || !t.entered.count(target) || t.entered[target]!=pos)
						{
							Thread fork = t;
							fork.pc = target;
							threads.push_back(fork);
						}
					}
					else if(op==3 || op==4)
					{
						// Opcodes 3 and 4 open and close the group named by the operand. Once
						// matched, a record is frozen, so each group keeps its first completed
						// pass, and a reopen before closing only moves begin.
						RegMatch::Group& record = t.records[u16(t.pc+1)];
						if(!record.match && op==3)
							record.begin = pos;
						else if(!record.match)
						{
							record.match = true;
							record.end = pos;
							record.length = record.end-record.begin;
							if(u16(t.pc+1)==0)
							{
								if(better(t.records, best))
									best = t.records;
								result = true;
							}
						}
					}
					else if(op==5)
						negate = true;
					else if(op==6 || op==7)
					{
						// Opcode 5 inverts the next test. An anchor, 6 for the text start and 7
						// for its end, drops the thread when its condition equals negate; ^ at
						// position 0 without negation passes.
						if((op==6 ? pos==0 : pos==text.size())==negate)
							break;
						negate = false;
					}
					else
					{
						// Opcode 11 passes any character, 8 tests one byte, 9 an inclusive range
						// and 10 a bitmap; for c = 97, bit 1 of bitmap byte 12 decides.
						bool holds = (op==11);
						if(c>=0 && op==8)
							holds = (c==static_cast<int>(u8(t.pc+1)));
						if(c>=0 && op==9)
							holds = (static_cast<int>(u8(t.pc+1))<=c && c<=static_cast<int>(u8(t.pc+2)));
						if(c>=0 && op==10)
							holds = (u8(t.pc+1+c/8)>>(c%8)&1);
						if(holds!=negate)
						{
							t.pc = next;
							waiting.push_back(t);
						}
						break;
					}
					t.pc = next;
				}
			}
			if(pos==text.size())
				return result;
			threads.swap(waiting);
			if(threads.empty())
				return result;
		}
	}

public:
	// Walks the code one instruction at a time; each opcode 2 with a negative offset marks its
	// target, the following instruction plus the offset, as a loop head.
	ReferenceMachine(const Regex& regex, unsigned groups_, long budget_):
		code(Test::listed_code(regex)),
		groups(groups_),
		budget(budget_)
	{
		for(std::size_t pc=0; pc<code.size(); pc+=size_of(u8(pc)))
			if(u8(pc)==2 && s16(pc+1)<0)
				loop_heads.insert(pc+3+s16(pc+1));
	}

	RegMatch match(const std::string& text)
	{
		// Starts are tried left to right and the first that matches wins. The loop stops before
		// text.size(), so an empty text never matches and no match begins at the very end, as ""
		// on "" and "x*$" on "abc" expect.
		for(std::size_t start=0; start<text.size(); ++start)
		{
			std::vector<RegMatch::Group> best(groups);
			if(attempt(text, start, best))
				return RegMatch(text, best);
		}
		return RegMatch();
	}
};

unsigned count_groups(const std::string& pattern)
{
	// Group 0 plus one per '('; patterns from PatternMaker have no '(' inside brackets or escapes,
	// so this equals their group count.
	unsigned count = 1;
	for(char c: pattern)
		count += (c=='(');
	return count;
}

// Random valid patterns over a small alphabet, with every construct of the language.
class PatternMaker
{
	std::mt19937& random;

	int pick(int n) { return std::uniform_int_distribution<int>(0, n-1)(random); }

	std::string atom(int depth)
	{
		static const char* const simple[] = {"a", "b", "a", "b", ".", "[ab]", "[^a]", "[a-b]", "^", "$", "\\a"};
		// Below depth 3, one atom in four is a parenthesized expression, so groups nest at most
		// three deep; a and b are listed twice to be drawn more often.
		if(depth<3 && pick(4)==0)
			return "("+expression(depth+1)+")";
		return simple[pick(11)];
	}

	std::string repetition()
	{
		static const char* const operators[] = {"", "", "", "*", "+", "?", "{2}", "{0,2}", "{1,}", "{,1}", "{0}"};
		return operators[pick(11)];
	}

	std::string sequence(int depth)
	{
		std::string text;
		for(int n=pick(4); n>0; --n)
			text += atom(depth)+repetition();
		return text;
	}

public:
	explicit PatternMaker(std::mt19937& random_): random(random_) { }

	std::string expression(int depth)
	{
		std::string text = sequence(depth);
		for(int n=(pick(3)==0 ? 1+pick(2) : 0); n>0; --n)
			text += "|"+sequence(depth);
		return text;
	}
};

} // namespace

TEST(RegMatchTest, Examples)
{
	// Seven '(' plus group 0 make eight groups, so each expected result below lists eight entries.
	const std::string type_name =
		"^(void|float|int|bool|[ib]?vec[234]|mat[234](x[234])?|sampler((1D|2D)(Array)?(Shadow)?|Cube(Shadow)?|3D))$";
	const struct { std::string pattern, text, groups; } cases[] = {
		{"^([0-9]+)x([0-9]+)$", "1920x1080", "(0,9)1920x1080 (0,4)1920 (5,9)1080"},
		{"^([0-9]+)x([0-9]+)$", "1920x", "no match"},
		{"^([0-9]+)x([0-9]+)$", "x1080", "no match"},
		{"^([0-9]+)x([0-9]+)$", "", "no match"},
		{"^[a-zA-Z_][a-zA-Z0-9_]*$", "gl_Position", "(0,11)gl_Position"},
		{"^[a-zA-Z_][a-zA-Z0-9_]*$", "2abc", "no match"},
		{type_name, "sampler2DArrayShadow",
			"(0,20)sampler2DArrayShadow (0,20)sampler2DArrayShadow - (7,20)2DArrayShadow (7,9)2D (9,14)Array (14,20)Shadow -"},
		{type_name, "mat3x4", "(0,6)mat3x4 (0,6)mat3x4 (4,6)x4 - - - - -"},
		{type_name, "ivec3", "(0,5)ivec3 (0,5)ivec3 - - - - - -"},
		{type_name, "samplerCubeShadow", "(0,17)samplerCubeShadow (0,17)samplerCubeShadow - (7,17)CubeShadow - - - (11,17)Shadow"},
		{type_name, "vec5", "no match"},
		{"\\.qzr$", "scene.qzr", "(5,9).qzr"},
		{"\\.qzr$", "scene.qzrx", "no match"},
		{"", "abc", "(0,0)"},
		{"", "", "no match"},
		{"a*", "bbb", "(0,0)"},
		{"x*$", "abc", "no match"},
		{"a|ab", "xabc", "(1,3)ab"},
		{"(a|ab)(c|bcd)(d*)", "abcd", "(0,4)abcd (0,2)ab (2,3)c (3,4)d"},
		{"(a)*", "aaa", "(0,3)aaa (0,1)a"},
		{"(a)|b", "b", "(0,1)b -"},
		{"b", "abc", "(1,2)b"},
		{"^b", "abc", "no match"},
		{"a.", "a", "no match"},
		{"a{2,3}", "aaaa", "(0,3)aaa"},
		{"\xE9", "caf\xE9", "(3,4)\xE9"},
		{"[\x80-\xFF]+", "a\x7F\x80\xFF", "(2,4)\x80\xFF"},
		{"[^a]", "a\xE9", "(1,2)\xE9"},
		{"x|y$", "ay", "(1,2)y"},
		{"a$|b", "ab", "(1,2)b"},
	};
	for(const auto& c: cases)
		EXPECT_EQ(describe_match(c.pattern, c.text), c.groups) << c.pattern << " on " << c.text;
}

TEST(RegMatchTest, GroupIndex)
{
	const RegMatch match = Regex("(a)(b)").match("ab");
	EXPECT_EQ(match.group(2).str, "b");
	EXPECT_THROW(match.group(3), std::out_of_range);
	try
	{
		RegMatch().group(0);
		FAIL();
	}
	catch(const std::out_of_range& error)
	{
		EXPECT_STREQ(error.what(), "RegMatch::group");
	}
	EXPECT_TRUE(RegMatch().empty());
	EXPECT_FALSE(match.empty());
}

TEST(RegMatchTest, MatchCopiesTheText)
{
	RegMatch match;
	{
		std::string text = "key=value";
		match = Regex("=(.*)").match(text);
		// The source is overwritten before the match is read, so the match must hold its own copy.
		text.assign(text.size(), '#');
	}
	EXPECT_EQ(match.group(1).str, "value");
	EXPECT_EQ(match.group(1).length, 5u);

	std::vector<RegMatch::Group> records(2);
	records[0] = {true, 1, 3, 0, ""};
	// Built from records, the match derives str and length from begin and end: the 0 given as
	// length becomes 2.
	const RegMatch made("abcd", records);
	EXPECT_EQ(made.group(0).str, "bc");
	EXPECT_EQ(made.group(0).length, 2u);
	EXPECT_FALSE(made.group(1).match);
}

TEST(RegMatchTest, GroupCompare)
{
	const RegMatch::Group none;
	const RegMatch::Group early{true, 1, 3, 2, ""}, late{true, 2, 3, 1, ""}, longer{true, 1, 4, 3, ""};
	// group_compare is strict: matched beats unmatched, the earlier begin wins, at one begin the
	// longer wins, and equal groups give false.
	EXPECT_FALSE(Regex::group_compare(none, early));
	EXPECT_FALSE(Regex::group_compare(none, none));
	EXPECT_TRUE(Regex::group_compare(early, none));
	EXPECT_TRUE(Regex::group_compare(early, late));
	EXPECT_FALSE(Regex::group_compare(late, early));
	EXPECT_TRUE(Regex::group_compare(longer, early));
	EXPECT_FALSE(Regex::group_compare(early, early));
}

// Loops that can pass without consuming end, and the first pass that consumed is kept.
TEST(RegMatchTest, EmptyLoopsTerminate)
{
	const struct { std::string pattern, text, groups; } cases[] = {
		{"(a*)*", "aaa", "(0,3)aaa (0,3)aaa"},
		{"(a*)*", "b", "(0,0) (0,0)"},
		{"(a*)+b", "aab", "(0,3)aab (0,2)aa"},
		{"()*", "x", "(0,0) (0,0)"},
		{"^*a", "a", "(0,1)a"},
		{"(a?)+", "aa", "(0,2)aa (0,1)a"},
		{"(a|())*b", "ab", "(0,2)ab (0,1)a (1,1)"},
		{"((a*)*|b)*c", "abac", "(0,4)abac (0,1)a (0,1)a"},
		{"($)*x", "x", "(0,1)x -"},
	};
	for(const auto& c: cases)
	{
		const auto start = std::chrono::steady_clock::now();
		EXPECT_EQ(describe_match(c.pattern, c.text), c.groups) << c.pattern << " on " << c.text;
		EXPECT_LT(std::chrono::steady_clock::now()-start, std::chrono::seconds(1)) << c.pattern;

		const std::string long_text(2000, c.text[0]);
		const auto long_start = std::chrono::steady_clock::now();
		Regex(c.pattern).match(long_text);
		EXPECT_LT(std::chrono::steady_clock::now()-long_start, std::chrono::seconds(1)) << c.pattern;
	}
}

// Paths that multiply at every character do not multiply the work.
TEST(RegMatchTest, OverlappingPathsStayLinear)
{
	const std::string text(10000, 'a');
	const struct { std::string pattern, text, groups; } cases[] = {
		{"(a|a)*b", text, "no match"},
		{"(a*)*b", text, "no match"},
		{"(a|aa)*$", text, "(0,10000)"+text+" (0,2)aa"},
		{"(a?){20}a{20}(a|a)*", text, "(0,10000)"+text+" (0,1)a (21,22)a"},
		{"(.*)(.*)(.*)x", text+"x", "(0,10001)"+text+"x (0,10000)"+text+" (10000,10000) (10000,10000)"},
	};
	for(const auto& c: cases)
	{
		const auto start = std::chrono::steady_clock::now();
		EXPECT_EQ(describe_match(c.pattern, c.text), c.groups) << c.pattern;
		EXPECT_LT(std::chrono::steady_clock::now()-start, std::chrono::seconds(1)) << c.pattern;
	}
}

// Patterns whose every position reaches hundreds of tests are scanned without tables.
TEST(RegMatchTest, LargeOptionalRuns)
{
	std::string optional_letters, optional_groups;
	for(int i=0; i<300; ++i)
		optional_letters += "a?";
	// 300 optional groups followed by (b) put (b) at group 301.
	for(int i=0; i<300; ++i)
		optional_groups += "(a?)";

	const Regex letters(optional_letters+"b");
	EXPECT_EQ(describe(letters.match("xaab")), "(1,4)aab");
	EXPECT_TRUE(letters.match("aaa").empty());

	const RegMatch groups = Regex(optional_groups+"(b)").match("xab");
	ASSERT_FALSE(groups.empty());
	EXPECT_EQ(groups.group(0).begin, 1u);
	EXPECT_EQ(groups.group(0).str, "ab");
	EXPECT_EQ(groups.group(1).str, "a");
	EXPECT_EQ(groups.group(2).begin, 2u);
	EXPECT_EQ(groups.group(2).length, 0u);
	EXPECT_EQ(groups.group(301).str, "b");
}

// The matcher against the literal algorithm, on generated patterns and texts;
// five shards of 500 patterns with seeds of their own, so they run side by side.
class RegMatchReferenceTest: public testing::TestWithParam<unsigned>
{ };

TEST_P(RegMatchReferenceTest, AgreesWithReferenceMachine)
{
	// A fixed seed per shard makes any failure repeatable and gives each shard its own patterns.
	std::mt19937 random(20261214 + GetParam());
	PatternMaker maker(random);
	int compared = 0;
	for(int i=0; i<500; ++i)
	{
		const std::string pattern = maker.expression(0);
		const Regex regex(pattern);
		for(int j=0; j<4; ++j)
		{
			std::string text;
			// Texts of up to six letters over a, b and c; c occurs in no literal of the patterns.
			for(int n=std::uniform_int_distribution<int>(0, 6)(random); n>0; --n)
				text += "abc"[std::uniform_int_distribution<int>(0, 2)(random)];
			// A new machine per text gives each text the full budget of 50000 steps.
			ReferenceMachine reference(regex, count_groups(pattern), 50000);
			std::string expected;
			try
			{
				expected = describe(reference.match(text));
			}
			catch(const BudgetExceeded&)
			{
				continue;
			}
			ASSERT_EQ(describe(regex.match(text)), expected) << pattern << " on " << text;
			++compared;
		}
	}
	// Of the 2000 texts, more than 1600 must have finished within budget and been compared.
	EXPECT_GT(compared, 1600);
}

INSTANTIATE_TEST_SUITE_P(Shards, RegMatchReferenceTest, testing::Range(0u, 5u));
