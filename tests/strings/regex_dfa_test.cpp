// Tests of the matcher's automata where their tables outgrow the budget.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "strings/regex.h"

using namespace Vyn;

namespace {

std::string twenty_ab()
{
	std::string pattern;
	for(int i=0; i<20; ++i)
		pattern += "[ab]";
	return pattern;
}

std::string random_ab(std::size_t size)
{
	std::mt19937 random(20);
	std::string text(size, 'b');
	for(char& c: text)
		if(random()&1)
			c = 'a';
	return text;
}

// The automaton that follows threads forward tells apart every window of twenty-one characters.
TEST(RegexDfaTest, OutgrownForwardTablesStillFindTheLongestEnd)
{
	const Regex regex("[ab]*a"+twenty_ab());
	std::string text = "a"+random_ab(200000)+"cab";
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

// The one that goes backward from the end does.
TEST(RegexDfaTest, OutgrownBackwardTablesStillFindTheLeftmostStart)
{
	const Regex regex(twenty_ab()+"a[ab]*$");
	const std::string text = "cc"+random_ab(200000);
	std::string::size_type start = 2;
	while(text[start+20]!='a')
		++start;

	const RegMatch match = regex.match(text);
	ASSERT_FALSE(match.empty());
	EXPECT_EQ(match.group(0).begin, start);
	EXPECT_EQ(match.group(0).end, text.size());
}

} // namespace
