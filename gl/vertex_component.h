// The components a vertex can hold, one byte each.
#pragma once

#include "strings/text_converter.h"

namespace Vyn {
namespace GL {

/* The code is (kind << 2) | (element count - 1), counting elements in 4-byte
units (a packed colour is one). Texture coordinates of unit u have kind 8 + u
and generic attributes of index i kind 16 + i. */
enum VertexComponent: unsigned char
{
	VERTEX2 = 1,
	VERTEX3,
	VERTEX4,
	NORMAL3 = 10,
	COLOR4_UBYTE = 12,
	COLOR3_FLOAT = 14,
	COLOR4_FLOAT,
	TANGENT3 = 18,
	BINORMAL3 = 22,
	TEXCOORD1 = 32,
	TEXCOORD2,
	TEXCOORD3,
	TEXCOORD4,
	ATTRIB1 = 64,
	ATTRIB2,
	ATTRIB3,
	ATTRIB4
};

inline unsigned get_component_kind(VertexComponent component)
{
	return component >> 2;
}

// Elements in 4-byte units.
inline unsigned get_component_size(VertexComponent component)
{
	return (component & 3) + 1;
}

// TEXCOORD1..4 for texture unit 0 to 3, or ATTRIB1..4 for attribute index 0
// to 23. Throws std::invalid_argument "make_indexed_component" for any other
// component (an indexed one too) and std::out_of_range
// "make_indexed_component" for an index beyond the limit.
VertexComponent make_indexed_component(VertexComponent component, unsigned index);

// "VERTEX2".."VERTEX4", "NORMAL3", "COLOR3_FLOAT", "COLOR4_FLOAT",
// "COLOR4_UBYTE", "TANGENT3", "BINORMAL3", "TEXCOORD1".."TEXCOORD4" with an
// optional "_" and texture unit 0 to 7, "ATTRIB1".."ATTRIB4" with "_" and an
// attribute index. Throws lexical_error "conversion of '%s' to
// VertexComponent" for anything else, and for an index whose code would not
// fit in a byte.
void operator>>(const TextConverter& conv, VertexComponent& component);

} // namespace GL
} // namespace Vyn
