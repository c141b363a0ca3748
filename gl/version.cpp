#include "gl/version.h"

#include <vector>

#include "strings/text_converter.h"
#include "strings/utils.h"

namespace Vyn {
namespace GL {

namespace {

unsigned short read_piece(const std::string& piece)
{
	unsigned value = 0;
	TextConverter(piece) >> value;
	return static_cast<unsigned short>(value);
}

} // namespace

Version::Version(const std::string& text)
{
	const std::vector<std::string> pieces = split(text, '.');
	if(!pieces.empty())
		major = read_piece(pieces[0]);
	if(pieces.size() > 1)
		minor = read_piece(pieces[1]);
}

} // namespace GL
} // namespace Vyn
