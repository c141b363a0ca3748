// Blend factors, with their text forms.
#pragma once

#include "strings/text_converter.h"

namespace Vyn {
namespace GL {

// The values are the GL enums.
enum BlendFactor
{
	ZERO = 0,
	ONE = 1,
	SRC_COLOR = 0x0300,
	ONE_MINUS_SRC_COLOR = 0x0301,
	SRC_ALPHA = 0x0302,
	ONE_MINUS_SRC_ALPHA = 0x0303,
	DST_ALPHA = 0x0304,
	ONE_MINUS_DST_ALPHA = 0x0305,
	DST_COLOR = 0x0306,
	ONE_MINUS_DST_COLOR = 0x0307,
	CONSTANT_COLOR = 0x8001,
	ONE_MINUS_CONSTANT_COLOR = 0x8002,
	CONSTANT_ALPHA = 0x8003,
	ONE_MINUS_CONSTANT_ALPHA = 0x8004
};

// Reads a factor name; throws lexical_error "conversion of '<text>' to BlendFactor" for anything else.
void operator>>(const TextConverter& conv, BlendFactor& factor);
// Writes the name, or "BlendFactor(0x...)" for a value without one.
void operator<<(TextConverter& conv, BlendFactor factor);

} // namespace GL
} // namespace Vyn
