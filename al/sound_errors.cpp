// Messages of the decoding libraries' failures.
#include "al/sound_errors.h"

#include "strings/format.h"

namespace Vyn::AL {

// Named codes get fixed text; any other code, zero and positive ones included, falls to the
// default and keeps its number, so -2 gives "Unknown error (-2)".
std::string ogg_error_text(int code)
{
	switch(code)
	{
	case -1: return "No data available";
	case -3: return "Missing or corrupt data";
	case -128: return "Read error";
	case -129: return "Internal inconsistency";
	case -130: return "Not implemented";
	case -131: return "Invalid argument";
	case -132: return "Not Vorbis data";
	case -133: return "Corrupt Vorbis header";
	case -134: return "Unsupported version";
	case -137: return "Bad link";
	case -138: return "Stream is not seekable";
	default: return format("Unknown error (%d)", code);
	}
}

// Delegates to the text constructor, so both forms build the same "<function>: <text>" message.
ogg_error::ogg_error(const std::string& function, int code):
	ogg_error(function, ogg_error_text(code))
{ }

ogg_error::ogg_error(const std::string& function, const std::string& text):
	std::runtime_error(format("%s: %s", function, text))
{ }

std::string mp3_error_text(int code)
{
	// There is no table of texts here: the message carries only the decimal code, so -1 becomes
	// "-1".
	return format("%d", code);
}

mp3_error::mp3_error(const std::string& function, int code):
	std::runtime_error(format("%s: %s", function, mp3_error_text(code)))
{ }

} // namespace Vyn::AL
