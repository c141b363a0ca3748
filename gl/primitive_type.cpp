/*
 * Checks that a primitive type can be used, and parses the names of primitive types.
 */
#include "gl/primitive_type.h"

#include <string>

#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "strings/format.h"

namespace Vyn {
namespace GL {

namespace {

struct NamedType
{
	const char* name;
	PrimitiveType type;
};

constexpr NamedType names[] = {
	{ "POINTS", POINTS },
	{ "LINES", LINES },
	{ "LINE_LOOP", LINE_LOOP },
	{ "LINE_STRIP", LINE_STRIP },
	{ "TRIANGLES", TRIANGLES },
	{ "TRIANGLE_STRIP", TRIANGLE_STRIP },
	{ "TRIANGLE_FAN", TRIANGLE_FAN },
	{ "QUADS", QUADS },
	{ "QUAD_STRIP", QUAD_STRIP } };

} // namespace

void require_primitive_type(PrimitiveType type)
{
	if(type == QUADS || type == QUAD_STRIP)
	{
		// As a function-local static, the requirement is constructed once, at the first quad type
		// asked for; other types never construct it.
		static ExtensionRequirement legacy(VYN_legacy_features);
	}
}

void operator>>(const TextConverter& conv, PrimitiveType& type)
{
	const std::string& text = conv.get();
	// Linear search over the nine entries. A name must match exactly, case included, so "points"
	// throws.
	for(const NamedType& entry: names)
		if(text == entry.name)
		{
			type = entry.type;
			return;
		}
	throw lexical_error(format("conversion of '%s' to PrimitiveType", text));
}

} // namespace GL
} // namespace Vyn
