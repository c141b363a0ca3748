/*
 * Checks resource_load_error messages: the resource name and a colon, then either the given text
 * or the exception's type name followed by its message.
 */
#include "gl/resource_load_error.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/key_error.h"

namespace Vyn::GL {
namespace {

TEST(ResourceLoadErrorTest, Messages)
{
	EXPECT_STREQ(resource_load_error("a.mesh", "open failed").what(), "a.mesh: open failed");
	EXPECT_STREQ(resource_load_error("a.mesh", std::out_of_range("past the end")).what(),
		"a.mesh: std::out_of_range: past the end");
	EXPECT_STREQ(resource_load_error("b.tex2d", key_error(std::string("x"))).what(), "b.tex2d: Vyn::key_error: \"x\"");
}

} // namespace
} // namespace Vyn::GL
