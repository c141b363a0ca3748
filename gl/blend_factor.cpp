/*
 * Converts BlendFactor values to and from their enumerator names through one table that read_enum
 * and write_enum are both given.
 */
#include "gl/blend_factor.h"

#include "gl/detail/enum_names.h"

namespace Vyn {
namespace GL {

namespace {

// Each enumerator appears once; a value left out could still be written in the hexadecimal form
// but never read.
constexpr Detail::EnumName<BlendFactor> factor_names[] = {
	{ ZERO, "ZERO" },
	{ ONE, "ONE" },
	{ SRC_COLOR, "SRC_COLOR" },
	{ ONE_MINUS_SRC_COLOR, "ONE_MINUS_SRC_COLOR" },
	{ SRC_ALPHA, "SRC_ALPHA" },
	{ ONE_MINUS_SRC_ALPHA, "ONE_MINUS_SRC_ALPHA" },
	{ DST_ALPHA, "DST_ALPHA" },
	{ ONE_MINUS_DST_ALPHA, "ONE_MINUS_DST_ALPHA" },
	{ DST_COLOR, "DST_COLOR" },
	{ ONE_MINUS_DST_COLOR, "ONE_MINUS_DST_COLOR" },
	{ CONSTANT_COLOR, "CONSTANT_COLOR" },
	{ ONE_MINUS_CONSTANT_COLOR, "ONE_MINUS_CONSTANT_COLOR" },
	{ CONSTANT_ALPHA, "CONSTANT_ALPHA" },
	{ ONE_MINUS_CONSTANT_ALPHA, "ONE_MINUS_CONSTANT_ALPHA" }
};

} // namespace

void operator>>(const TextConverter& conv, BlendFactor& factor)
{
	Detail::read_enum(conv, factor, factor_names, "BlendFactor");
}

void operator<<(TextConverter& conv, BlendFactor factor)
{
	Detail::write_enum(conv, factor, factor_names, "BlendFactor(%#x)");
}

} // namespace GL
} // namespace Vyn
