// Which winding of its vertices makes a polygon face the viewer.
#include "gl/face_winding.h"

#include "strings/format.h"
#include "strings/text_converter.h"

namespace Vyn::GL {

void operator>>(const TextConverter& conv, FaceWinding& winding)
{
	const std::string& text = conv.get();
	if(text=="CLOCKWISE")
		winding = CLOCKWISE;
	else if(text=="COUNTERCLOCKWISE")
		winding = COUNTERCLOCKWISE;
	else
		throw lexical_error(format("conversion of '%s' to FaceWinding", text));
}

} // namespace Vyn::GL
