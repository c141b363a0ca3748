/*
 * Tests Statement on its own. It covers how construction sets valid and control, and how
 * append_from_token turns integer, float, identifier and string tokens into typed arguments, each
 * with a signature letter. Rejected tokens must leave the arguments as they were. The location is
 * built from source and line, and copying a statement must duplicate its arguments and nested
 * sub-statements. with_tokens builds a statement keyed "k" and appends the given tokens in order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "datafile/statement.h"
#include "strings/lexical_error.h"

using namespace Vyn::DataFile;

namespace {

Statement with_tokens(std::initializer_list<Token> tokens)
{
	Statement st("k");
	for(const Token& t: tokens)
		st.append_from_token(t);
	return st;
}

} // namespace

TEST(StatementTest, ConstructionAndControlFlag)
{
	Statement none;
	EXPECT_FALSE(none.valid);
	EXPECT_FALSE(none.control);
	EXPECT_EQ(none.keyword, "");
	EXPECT_EQ(none.line, 0u);

	// Of these keywords, only __src, with two leading underscores, makes a control statement; one
	// underscore, a trailing pair or a lone underscore does not.
	EXPECT_TRUE(Statement("__src").control);
	EXPECT_TRUE(Statement("__src").valid);
	EXPECT_FALSE(Statement("_x").control);
	EXPECT_FALSE(Statement("x__").control);
	EXPECT_FALSE(Statement("_").control);
}

TEST(StatementTest, IntegerTokensChooseTheirBase)
{
	// The prefix picks the base: a leading 0 means octal (010 is 8), 0x hex, 0b binary (0b101 is
	// 5); a sign may come first, and the largest long long still converts.
	const std::pair<const char*, long long> cases[] = {
		{"010", 8}, {"0x1f", 31}, {"-0x10", -16}, {"+5", 5}, {"0", 0}, {"0b101", 5},
		{"9223372036854775807", 9223372036854775807LL},
	};
	for(const auto& [text, value]: cases)
	{
		SCOPED_TRACE(text);
		Statement st = with_tokens({Token(Token::INTEGER, text)});
		ASSERT_EQ(st.args.size(), 1u);
		EXPECT_EQ(st.args[0].signature, 'i');
		EXPECT_EQ(st.args[0].data.value<long long>(), value);
	}
}

TEST(StatementTest, FloatTokens)
{
	// Digits may be missing before or after the point, and an exponent alone makes a float.
	const std::pair<const char*, double> cases[] = {{".5", 0.5}, {"5.", 5.0}, {"1e3", 1000.0}, {"-.25", -0.25}};
	for(const auto& [text, value]: cases)
	{
		SCOPED_TRACE(text);
		Statement st = with_tokens({Token(Token::FLOAT, text)});
		EXPECT_EQ(st.args[0].signature, 'f');
		EXPECT_EQ(st.args[0].data.value<double>(), value);
	}
}

TEST(StatementTest, WordsBecomeBooleansOrSymbols)
{
	// Only lowercase true and false become booleans; True, yes and on stay symbols with letter e.
	Statement st = with_tokens({
		Token(Token::IDENTIFIER, "true"), Token(Token::IDENTIFIER, "false"),
		Token(Token::IDENTIFIER, "True"), Token(Token::IDENTIFIER, "yes"), Token(Token::IDENTIFIER, "on")});
	EXPECT_EQ(st.get_signature(), "bbeee");
	EXPECT_TRUE(st.args[0].data.value<bool>());
	EXPECT_FALSE(st.args[1].data.value<bool>());
	EXPECT_EQ(st.args[2].data.value<Symbol>().name, "True");
	EXPECT_EQ(st.args[4].data.value<Symbol>().name, "on");
}

TEST(StatementTest, SignatureOfMixedArguments)
{
	Statement st = with_tokens({
		Token(Token::INTEGER, "1"), Token(Token::FLOAT, "1.5"), Token(Token::STRING, "a b"),
		Token(Token::IDENTIFIER, "x")});
	EXPECT_EQ(st.get_signature(), "ifse");
	EXPECT_EQ(st.args[2].data.value<std::string>(), "a b");
	EXPECT_EQ(Statement("k").get_signature(), "");
}

TEST(StatementTest, RejectedTokensAppendNothing)
{
	Statement st = with_tokens({Token(Token::INTEGER, "1")});
	try
	{
		// A special token throws invalid_argument naming the method, while 08 and 1e throw
		// lexical_error; in every case the signature stays "i".
		st.append_from_token(Token(Token::SPECIAL, ";"));
		FAIL();
	}
	catch(const std::invalid_argument& e)
	{
		EXPECT_STREQ(e.what(), "Statement::append_from_token");
	}
	EXPECT_THROW(st.append_from_token(Token(Token::INTEGER, "08")), Vyn::lexical_error);
	EXPECT_THROW(st.append_from_token(Token(Token::FLOAT, "1e")), Vyn::lexical_error);
	EXPECT_EQ(st.get_signature(), "i");
}

TEST(StatementTest, Location)
{
	Statement st("k");
	st.source = "scene.txt";
	// Until line is set, the location is the source alone.
	EXPECT_EQ(st.get_location(), "scene.txt");
	st.line = 12;
	EXPECT_EQ(st.get_location(), "scene.txt:12");
}

TEST(StatementTest, CopiesAreDeep)
{
	// The copy lives on the heap so it outlives the scope where the original and its subtrees are
	// changed and destroyed; its contents must not follow those changes.
	auto copy = std::make_unique<Statement>();
	{
		Statement outer("a");
		outer.append_from_token(Token(Token::STRING, "text"));
		Statement& inner = outer.sub.emplace_back("b");
		inner.sub.emplace_back("c").append_from_token(Token(Token::INTEGER, "3"));
		*copy = outer;

		outer.args[0].data = std::string("changed");
		inner.sub.front().args.clear();
		inner.keyword = "z";
	}
	EXPECT_EQ(copy->args[0].data.value<std::string>(), "text");
	ASSERT_EQ(copy->sub.size(), 1u);
	EXPECT_EQ(copy->sub.front().keyword, "b");
	EXPECT_EQ(copy->sub.front().sub.front().args[0].data.value<long long>(), 3);
}
