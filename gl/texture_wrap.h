// Texture coordinate wrapping, as sent to the GL and read from data files.
#pragma once

#include "strings/text_converter.h"

namespace Vyn {
namespace GL {

// The values are the GL enums.
enum TextureWrap
{
	REPEAT = 0x2901,
	CLAMP_TO_EDGE = 0x812F,
	MIRRORED_REPEAT = 0x8370
};

// Reads a wrap name; throws lexical_error "conversion of '<text>' to TextureWrap" for anything else.
void operator>>(const TextConverter& conv, TextureWrap& wrap);

} // namespace GL
} // namespace Vyn
