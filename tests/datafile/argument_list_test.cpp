/*
 * Checks ArgumentList, whose slots follow the letters of a StatementInfo signature. set() stores
 * into a slot and get<T>() reads it back, and integer slots can also be read as double.
 */
#include <gtest/gtest.h>

#include <string>

#include "datafile/argument_list.h"

using namespace Vyn::DataFile;

TEST(ArgumentListTest, SlotsReadBackByType)
{
	StatementInfo info("k", "bifse");
	ArgumentList args(info);
	EXPECT_EQ(args.size(), 5u);
	// A string slot reads back empty before anything is set.
	EXPECT_EQ(args.get<std::string>(3), "");

	args.set(0, true);
	args.set(1, -5LL);
	args.set(2, 2.5);
	args.set(3, std::string(100, 'x'));  // longer than any in-place buffer
	args.set(4, std::string("NAME"));
	EXPECT_TRUE(args.get<bool>(0));
	EXPECT_EQ(args.get<long long>(1), -5);
	EXPECT_EQ(args.get<double>(1), -5.0);  // an integer slot read as a double
	EXPECT_EQ(args.get<double>(2), 2.5);
	EXPECT_EQ(args.get<std::string>(3), std::string(100, 'x'));
	EXPECT_EQ(args.get<std::string>(4), "NAME");
}

TEST(ArgumentListTest, NumbersOnly)
{
	StatementInfo info("k", "ifb");
	ArgumentList args(info);
	args.set(0, 7LL);
	args.set(1, -0.5);
	args.set(2, false);
	EXPECT_EQ(args.get<double>(0), 7.0);
	EXPECT_EQ(args.get<double>(1), -0.5);
	EXPECT_FALSE(args.get<bool>(2));
}

TEST(ArgumentListTest, EmptySignature)
{
	StatementInfo info("k", "");
	ArgumentList args(info);
	// An empty signature gives no slots.
	EXPECT_EQ(args.size(), 0u);
}
