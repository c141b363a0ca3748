// The kinds of primitives that batches of indices draw.
#pragma once

#include "strings/text_converter.h"

namespace Vyn {
namespace GL {

// Values are the GL enums.
enum PrimitiveType
{
	POINTS = 0,
	LINES = 1,
	LINE_LOOP = 2,
	LINE_STRIP = 3,
	TRIANGLES = 4,
	TRIANGLE_STRIP = 5,
	TRIANGLE_FAN = 6,
	QUADS = 7,
	QUAD_STRIP = 8
};

// QUADS and QUAD_STRIP require GL_VYN_legacy_features; throws
// unsupported_extension without it.
void require_primitive_type(PrimitiveType type);

// The exact names of the enumerators; throws lexical_error "conversion of
// '%s' to PrimitiveType" for anything else.
void operator>>(const TextConverter& conv, PrimitiveType& type);

} // namespace GL
} // namespace Vyn
