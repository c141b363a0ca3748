// Which winding of its vertices makes a polygon face the viewer.
#pragma once

namespace Vyn {

class TextConverter;

namespace GL {

// Values are the GL enums.
enum FaceWinding
{
	CLOCKWISE = 0x900,
	COUNTERCLOCKWISE = 0x901
};

/* Reads exactly "CLOCKWISE" or "COUNTERCLOCKWISE"; any other text throws
lexical_error "conversion of '<text>' to FaceWinding". */
void operator>>(const TextConverter& conv, FaceWinding& winding);

} // namespace GL
} // namespace Vyn
