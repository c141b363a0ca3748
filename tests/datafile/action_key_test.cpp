/*
 * Checks ActionKey's ordering, by keyword and then by signature with bytes compared as unsigned,
 * and its construction from a Statement.
 */
#include <gtest/gtest.h>

#include "datafile/action_key.h"
#include "datafile/statement.h"

using Vyn::DataFile::ActionKey;

TEST(ActionKeyTest, OrdersByKeywordThenSignatureAsBytes)
{
	// Each entry must sort strictly before the next. A prefix comes first, and the byte above 0x7F
	// sorts last only if bytes compare as unsigned.
	const ActionKey ordered[] = {
		{"a", ""}, {"a", "*"}, {"a", "s"}, {"a", "si"}, {"a", "~"}, {"ab", ""}, {"b", "i"}, {"\xC0", ""}};
	for(std::size_t i = 0; i+1<std::size(ordered); ++i)
	{
		SCOPED_TRACE(i);
		EXPECT_TRUE(ordered[i]<ordered[i+1]);
		EXPECT_FALSE(ordered[i+1]<ordered[i]);
		EXPECT_FALSE(ordered[i]<ordered[i]);
	}
}

TEST(ActionKeyTest, FromStatement)
{
	Vyn::DataFile::Statement st("vertex");
	st.append_from_token({Vyn::DataFile::Token::FLOAT, "1.0"});
	st.append_from_token({Vyn::DataFile::Token::INTEGER, "2"});
	ActionKey key(st);
	EXPECT_EQ(key.keyword, "vertex");
	// FLOAT and INTEGER arguments add f and i to the signature in order.
	EXPECT_EQ(key.signature, "fi");
}
