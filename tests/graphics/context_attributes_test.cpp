/*
 * Checks the attribute list context_attributes builds from GLOptions: none at all when neither
 * forward compatibility nor a major version is asked, otherwise key, value pairs with the flag
 * pair first, then major and minor, and a closing 0.
 */
#include "graphics/detail/context_attributes.h"

#include <gtest/gtest.h>

namespace {

using Vyn::Graphics::GLOptions;

TEST(ContextAttributes, FlagsThenVersionThenZero)
{
	// A minor version without a major one still gives no list.
	const struct { const char* label; bool forward_compatible; unsigned major, minor; std::optional<std::vector<int>> attributes; } cases[] = {
		{ "default", false, 0, 0, std::nullopt },
		{ "minor alone", false, 0, 5, std::nullopt },
		{ "3.2", false, 3, 2, std::vector<int>{ 0x2091, 3, 0x2092, 2, 0 } },
		{ "forward compatible", true, 0, 0, std::vector<int>{ 0x2094, 2, 0 } },
		{ "forward compatible 3.3", true, 3, 3, std::vector<int>{ 0x2094, 2, 0x2091, 3, 0x2092, 3, 0 } } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.label);
		GLOptions options;
		options.forward_compatible = c.forward_compatible;
		options.gl_version = { c.major, c.minor };
		EXPECT_EQ(Vyn::Graphics::Detail::context_attributes(options), c.attributes);
	}
}

} // namespace
