/*
 * Checks that ScopedAssign sets a variable for its lifetime and restores the earlier value when it
 * ends, whether through nesting, normal exit or an exception.
 */
#include "core/scoped_assign.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace Vyn {
namespace {

TEST(ScopedAssignTest, RestoresThePreviousValueOnEveryWayOut)
{
	std::string name = "outer";
	{
		ScopedAssign<std::string> assign(name, "inner");
		EXPECT_EQ(name, "inner");
		{
			ScopedAssign<std::string> nested(name, "innermost");
			EXPECT_EQ(name, "innermost");
		}
		EXPECT_EQ(name, "inner");
	}
	EXPECT_EQ(name, "outer");

	try
	{
		// The exception unwinds this scope, and the destructor restores "outer".
		ScopedAssign<std::string> assign(name, "thrown");
		throw std::runtime_error("leave");
	}
	catch(const std::runtime_error&)
	{ }
	EXPECT_EQ(name, "outer");
}

} // namespace
} // namespace Vyn
