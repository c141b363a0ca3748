// Comparison functions of depth tests and depth textures, with their text forms.
#pragma once

#include "strings/text_converter.h"

namespace Vyn {
namespace GL {

// The values are the GL enums.
enum Predicate
{
	NEVER = 0x0200,
	LESS = 0x0201,
	EQUAL = 0x0202,
	LEQUAL = 0x0203,
	GREATER = 0x0204,
	NOTEQUAL = 0x0205,
	GEQUAL = 0x0206,
	ALWAYS = 0x0207
};

// Reads a predicate name; throws lexical_error "conversion of '<text>' to Predicate" for anything else.
void operator>>(const TextConverter& conv, Predicate& predicate);
// Writes the name, or "Predicate(0x...)" for a value without one.
void operator<<(TextConverter& conv, Predicate predicate);

} // namespace GL
} // namespace Vyn
