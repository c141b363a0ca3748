// Tests of the matcher's automata where their tables outgrow the budget.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "strings/regex.h"

using namespace Vyn;

namespace {

// The automata of "[ab]*a" and twenty "[ab]" tell apart every window of twenty-one
// characters, so a long random text needs more states than they may keep.
TEST(RegexDfaTest, OutgrownTablesStillFindTheMatch)
{
	std::string pattern = "[ab]*a";
	for(int i=0; i<20; ++i)
		pattern += "[ab]";
	const Regex regex(pattern);

	std::mt19937 random(18);
	std::string text(400000, 'b');
	for(char& c: text)
		if(random()&1)
			c = 'a';
	text[0] = 'a';
	text += "cab";
	std::string::size_type end = text.size()-3;
	while(text[end-21]!='a')
		--end;

	const RegMatch match = regex.match(text);
	ASSERT_FALSE(match.empty());
	EXPECT_EQ(match.group(0).begin, 0u);
	EXPECT_EQ(match.group(0).end, end);

	// The tables start afresh after that.
	const RegMatch small = regex.match("xxab"+std::string(20, 'b')+"c");
	ASSERT_FALSE(small.empty());
	EXPECT_EQ(small.group(0).begin, 2u);
	EXPECT_EQ(small.group(0).str, "a"+std::string(20, 'b'));
}

} // namespace
