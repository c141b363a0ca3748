/*
 * Checks system_error and system_error_text. The message joins the operation name and the error
 * text with ": ", and the stored code is kept. system_error_text falls back to hexadecimal for
 * codes that have no text.
 */
#include "core/system_error.h"

#include <cerrno>
#include <climits>
#include <gtest/gtest.h>

namespace Vyn {
namespace {

TEST(SystemErrorTest, MessageIsOperationAndErrorText)
{
	const system_error error("ReleaseSemaphore", EOVERFLOW);
	EXPECT_STREQ(error.what(), "ReleaseSemaphore: Value too large for defined data type");
	EXPECT_EQ(error.code(), EOVERFLOW);
}

TEST(SystemErrorTest, MinusOneTakesTheLastErrorAndKeepsMinusOne)
{
	errno = ENOENT;
	// -1 takes its text from errno but keeps -1 as the code.
	const system_error error("ReleaseSemaphore", -1);
	EXPECT_STREQ(error.what(), "ReleaseSemaphore: No such file or directory");
	EXPECT_EQ(error.code(), -1);
}

TEST(SystemErrorTest, ErrorTextFormHasTheMostNegativeCode)
{
	const system_error error("opendir", "gone");
	EXPECT_STREQ(error.what(), "opendir: gone");
	EXPECT_EQ(error.code(), INT_MIN);
}

TEST(SystemErrorTest, CodesWithoutTextFallBackToHexadecimal)
{
	// 100000 is 0x186a0. Negative codes print as a minus sign and the magnitude in hex, so -5
	// stays -5 and INT_MIN becomes -80000000.
	const struct { int code; const char* text; } cases[] = {
		{ 100000, "186a0" },
		{ -5, "-5" },
		{ INT_MIN, "-80000000" },
		{ EINVAL, "Invalid argument" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.code);
		EXPECT_EQ(system_error_text(c.code), c.text);
	}
}

} // namespace
} // namespace Vyn
