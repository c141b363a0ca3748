// Test helper: an enumeration read by name, like the engine's own enumerations.
#pragma once

#include <string>

#include "strings/format.h"
#include "strings/lexical_error.h"
#include "strings/text_converter.h"

namespace StandIn {

enum class Winding
{
	CLOCKWISE = 0x900,
	COUNTERCLOCKWISE = 0x901
};

inline void operator>>(Vyn::TextConverter& conv, Winding& winding)
{
	const std::string& name = conv.get();
	if(name=="CLOCKWISE")
		winding = Winding::CLOCKWISE;
	else if(name=="COUNTERCLOCKWISE")
		winding = Winding::COUNTERCLOCKWISE;
	else
		throw Vyn::lexical_error(Vyn::format("conversion of '%s' to Winding", name));
}

} // namespace StandIn
