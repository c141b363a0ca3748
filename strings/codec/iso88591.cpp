// ISO-8859-1: every byte is the code point of the same value.
#include "strings/codec/iso88591.h"

namespace Vyn {
namespace StringCodec {

template<>
void Iso88591::Encoder::encode_char(CodePoint cp, std::string& out)
{
	if(cp < 0x100)
		out += static_cast<char>(cp);
	else
		error(cp, out, "ISO-8859-1");
}

template<>
void Iso88591::Encoder::transliterate(CodePoint, std::string& out)
{
	out += '?';
}


template<>
CodePoint Iso88591::Decoder::decode_char(const std::string& bytes, std::string::const_iterator& it)
{
	if(it == bytes.end())
		return NO_CHARACTER;
	return static_cast<unsigned char>(*it++);
}

} // namespace StringCodec
} // namespace Vyn
