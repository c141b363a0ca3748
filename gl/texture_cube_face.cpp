/*
 * Reads cube-face names from data files by looking the text up in a table pairing each
 * TextureCubeFace with its spelling.
 */
#include "gl/texture_cube_face.h"

#include "gl/detail/enum_names.h"

namespace Vyn {
namespace GL {

namespace {

constexpr Detail::EnumName<TextureCubeFace> face_names[] = {
	{ POSITIVE_X, "POSITIVE_X" },
	{ NEGATIVE_X, "NEGATIVE_X" },
	{ POSITIVE_Y, "POSITIVE_Y" },
	{ NEGATIVE_Y, "NEGATIVE_Y" },
	{ POSITIVE_Z, "POSITIVE_Z" },
	{ NEGATIVE_Z, "NEGATIVE_Z" }
};

} // namespace

void operator>>(const TextConverter& conv, TextureCubeFace& face)
{
	Detail::read_enum(conv, face, face_names, "TextureCubeFace");
}

} // namespace GL
} // namespace Vyn
