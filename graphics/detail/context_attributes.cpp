/*
 * Builds the attribute list for creating a GL context from the options, as name and value pairs
 * closed by a 0 terminator.
 */
#include "graphics/detail/context_attributes.h"

namespace Vyn::Graphics::Detail {

namespace {

// The values of GLX_ARB_create_context.
constexpr int CONTEXT_MAJOR_VERSION = 0x2091;
constexpr int CONTEXT_MINOR_VERSION = 0x2092;
constexpr int CONTEXT_FLAGS = 0x2094;
constexpr int CONTEXT_FORWARD_COMPATIBLE_BIT = 2;

} // namespace

std::optional<std::vector<int>> context_attributes(const GLOptions& options)
{
	// A major version of 0 means no version was asked for; without the forward-compatible flag as
	// well, there is nothing to pass.
	if(!options.forward_compatible && !options.gl_version.major)
		return std::nullopt;

	std::vector<int> attributes;
	if(options.forward_compatible)
		attributes.insert(attributes.end(), { CONTEXT_FLAGS, CONTEXT_FORWARD_COMPATIBLE_BIT });
	if(options.gl_version.major)
		attributes.insert(attributes.end(), { CONTEXT_MAJOR_VERSION, static_cast<int>(options.gl_version.major),
			CONTEXT_MINOR_VERSION, static_cast<int>(options.gl_version.minor) });
	// For version 3.2 without the flag, the list is { CONTEXT_MAJOR_VERSION, 3,
	// CONTEXT_MINOR_VERSION, 2, 0 }.
	attributes.push_back(0);
	return attributes;
}

} // namespace Vyn::Graphics::Detail
