// The name of a render pass as a 32-bit hash.
#include "gl/tag.h"

#include <cstring>

#include "core/hash.h"

namespace Vyn::GL {

namespace {

std::uint32_t hash_name(const char* name, std::size_t length)
{
	return length ? hash32(name, length, 32) : 0;
}

} // namespace

Tag::Tag(const char* name):
	id(name ? hash_name(name, std::strlen(name)) : 0)
{ }

Tag::Tag(const std::string& name):
	id(hash_name(name.data(), name.size()))
{ }

} // namespace Vyn::GL
