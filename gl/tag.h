// The name of a render pass as a 32-bit hash.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Vyn::GL {

/* The 32-bit FNV-1a hash of the name's bytes, except that the empty name
(and a null pointer) is 0, the default pass.  Tags compare as their ids. */
struct Tag
{
	std::uint32_t id = 0;

	Tag() = default;
	Tag(const char* name);
	Tag(const std::string& name);

	bool operator==(const Tag&) const = default;
	auto operator<=>(const Tag&) const = default;
};

} // namespace Vyn::GL
