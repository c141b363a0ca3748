/*
 * Reads texture filter names from data files through a name table and tells which filters sample
 * mipmaps.
 */
#include "gl/texture_filter.h"

#include "gl/detail/enum_names.h"

namespace Vyn {
namespace GL {

namespace {

constexpr Detail::EnumName<TextureFilter> filter_names[] = {
	{ NEAREST, "NEAREST" },
	{ LINEAR, "LINEAR" },
	{ NEAREST_MIPMAP_NEAREST, "NEAREST_MIPMAP_NEAREST" },
	{ NEAREST_MIPMAP_LINEAR, "NEAREST_MIPMAP_LINEAR" },
	{ LINEAR_MIPMAP_NEAREST, "LINEAR_MIPMAP_NEAREST" },
	{ LINEAR_MIPMAP_LINEAR, "LINEAR_MIPMAP_LINEAR" }
};

} // namespace

bool is_mipmapped(TextureFilter filter)
{
	// The four mipmapping filters have consecutive values from NEAREST_MIPMAP_NEAREST to
	// LINEAR_MIPMAP_LINEAR, so one range check covers them.
	return filter>=NEAREST_MIPMAP_NEAREST && filter<=LINEAR_MIPMAP_LINEAR;
}

void operator>>(const TextConverter& conv, TextureFilter& filter)
{
	Detail::read_enum(conv, filter, filter_names, "TextureFilter");
}

} // namespace GL
} // namespace Vyn
