// The six faces of a cube-map texture, as GL targets and as data-file names.
#pragma once

#include "strings/text_converter.h"

namespace Vyn {
namespace GL {

// The values are the GL face targets, in face order.
enum TextureCubeFace
{
	POSITIVE_X = 0x8515,
	NEGATIVE_X = 0x8516,
	POSITIVE_Y = 0x8517,
	NEGATIVE_Y = 0x8518,
	POSITIVE_Z = 0x8519,
	NEGATIVE_Z = 0x851A
};

// Reads a face name; throws lexical_error "conversion of '<text>' to TextureCubeFace" for anything else.
void operator>>(const TextConverter& conv, TextureCubeFace& face);

} // namespace GL
} // namespace Vyn
