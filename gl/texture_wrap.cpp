/*
 * Reads texture wrap modes from data files by looking the name up in a table.
 */
#include "gl/texture_wrap.h"

#include "gl/detail/enum_names.h"

namespace Vyn {
namespace GL {

namespace {

constexpr Detail::EnumName<TextureWrap> wrap_names[] = {
	{ REPEAT, "REPEAT" },
	{ CLAMP_TO_EDGE, "CLAMP_TO_EDGE" },
	{ MIRRORED_REPEAT, "MIRRORED_REPEAT" }
};

} // namespace

void operator>>(const TextConverter& conv, TextureWrap& wrap)
{
	Detail::read_enum(conv, wrap, wrap_names, "TextureWrap");
}

} // namespace GL
} // namespace Vyn
