// Messages of the codec exceptions.
#include "strings/codec/except.h"

#include "strings/format.h"
#include "strings/format_spec.h"
#include "strings/text_converter.h"

namespace Vyn {
namespace StringCodec {

// Each byte becomes two uppercase hex digits, separated by spaces. For example, bytes 0xC3 0x28
// give "C3 28".
std::string format_bytes(std::string::const_iterator begin, std::string::const_iterator end)
{
	FormatSpec spec;
	spec.base = 16;
	spec.width = 2;
	spec.fill = '0';
	spec.uppercase = true;
	spec.type = FormatSpec::NUMERIC;

	std::string result;
	for(auto i = begin; i != end; ++i)
	{
		if(i != begin)
			result += ' ';
		TextConverter conv(spec);
		// The char is cast through unsigned char first, so a byte such as 0xC3 prints as C3 and
		// not as a negative value.
		conv << static_cast<unsigned>(static_cast<unsigned char>(*i));
		result += conv.get();
	}
	return result;
}

// The resulting message looks like "C3 28 (undefined ASCII character)".
invalid_sequence::invalid_sequence(std::string::const_iterator begin, std::string::const_iterator end,
		const std::string& detail):
	codec_error(format("%s (%s)", format_bytes(begin, end), detail))
{ }

// %04X pads to at least four digits, so U+E9 prints as "U+00E9 (ASCII)", while larger values print
// wider.
invalid_character::invalid_character(CodePoint cp, const std::string& charset):
	codec_error(format("U+%04X (%s)", cp, charset))
{ }

} // namespace StringCodec
} // namespace Vyn
