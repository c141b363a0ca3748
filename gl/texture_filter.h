// Texture filters, as sent to the GL and read from data files.
#pragma once

#include "strings/text_converter.h"

namespace Vyn {
namespace GL {

// The values are the GL enums.
enum TextureFilter
{
	NEAREST = 0x2600,
	LINEAR = 0x2601,
	NEAREST_MIPMAP_NEAREST = 0x2700,
	LINEAR_MIPMAP_NEAREST = 0x2701,
	NEAREST_MIPMAP_LINEAR = 0x2702,
	LINEAR_MIPMAP_LINEAR = 0x2703
};

// Whether the filter samples mipmap levels.
bool is_mipmapped(TextureFilter filter);

// Reads a filter name; throws lexical_error "conversion of '<text>' to TextureFilter" for anything else.
void operator>>(const TextConverter& conv, TextureFilter& filter);

} // namespace GL
} // namespace Vyn
