// Messages of the codec exceptions.
#include "strings/codec/except.h"

namespace Vyn {
namespace StringCodec {

namespace {

const char HEX_DIGITS[] = "0123456789ABCDEF";

void append_hex(std::string& out, unsigned value, unsigned min_digits)
{
	unsigned digits = min_digits;
	while(digits < 8 && (value >> (4 * digits)))
		++digits;
	for(unsigned i = digits; i-- > 0; )
		out += HEX_DIGITS[(value >> (4 * i)) & 0xF];
}

std::string code_point_text(CodePoint cp)
{
	std::string text = "U+";
	append_hex(text, cp, 4);
	return text;
}

} // namespace

std::string format_bytes(std::string::const_iterator begin, std::string::const_iterator end)
{
	std::string result;
	for(auto i = begin; i != end; ++i)
	{
		if(i != begin)
			result += ' ';
		append_hex(result, static_cast<unsigned char>(*i), 2);
	}
	return result;
}

invalid_sequence::invalid_sequence(std::string::const_iterator begin, std::string::const_iterator end,
		const std::string& detail):
	codec_error(format_bytes(begin, end) + " (" + detail + ")")
{ }

invalid_character::invalid_character(CodePoint cp, const std::string& charset):
	codec_error(code_point_text(cp) + " (" + charset + ")")
{ }

} // namespace StringCodec
} // namespace Vyn
