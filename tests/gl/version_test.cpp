#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gl/version.h"
#include "strings/lexical_error.h"

namespace {

using Vyn::GL::Version;

TEST(Version, ReadsTheFirstTwoPieces)
{
	const struct { const char* text; unsigned short major, minor; } cases[] = {
		{ "4.6.0", 4, 6 },
		{ "4.60", 4, 60 },
		{ "3.3.1 word", 3, 3 },
		{ "4", 4, 0 },
		{ "1..5", 1, 5 },
		{ "", 0, 0 },
		{ "65537.2", 1, 2 } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.text);
		const Version version(c.text);
		EXPECT_EQ(version.major, c.major);
		EXPECT_EQ(version.minor, c.minor);
	}
}

TEST(Version, RejectsPiecesThatAreNotNumbers)
{
	EXPECT_THROW(Version("3.x"), Vyn::lexical_error);
	EXPECT_THROW(Version("x.3"), Vyn::lexical_error);
}

TEST(Version, ComparesMajorFirst)
{
	EXPECT_TRUE(Version(4, 5) >= Version(3, 30));
	EXPECT_TRUE(Version(3, 3) >= Version(3, 3));
	EXPECT_FALSE(Version(3, 2) >= Version(3, 3));
	EXPECT_FALSE(Version(2, 99) >= Version(3, 0));
	EXPECT_TRUE(Version() >= Version());
}

} // namespace
