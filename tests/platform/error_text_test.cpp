/*
 * Checks that error_text gives the system texts for known errno codes and an empty string for
 * unknown ones, whether large or negative, and that last_error reads errno.
 */
#include "platform/error_text.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace Vyn::Platform {
namespace {

TEST(ErrorTextTest, KnownCodesHaveTextsUnknownOnesNone)
{
	EXPECT_EQ(error_text(EOVERFLOW), "Value too large for defined data type");
	EXPECT_EQ(error_text(ENOENT), "No such file or directory");
	EXPECT_EQ(error_text(100000), "");
	EXPECT_EQ(error_text(-1), "");
}

TEST(ErrorTextTest, LastErrorIsErrno)
{
	errno = EACCES;
	EXPECT_EQ(last_error(), EACCES);
}

} // namespace
} // namespace Vyn::Platform
