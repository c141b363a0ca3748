// JIS X 0201: Roman letters (yen sign for '\', overline for '~') and half-width katakana.
#include "strings/codec/jisx0201.h"

namespace Vyn {
namespace StringCodec {

namespace {

constexpr CodePoint YEN_SIGN = 0xA5;
constexpr CodePoint OVERLINE = 0x203E;
// The offset maps U+FF61-U+FF9F onto the bytes 0xA1-0xDF. For example, 0xFF61 - 0xFEC0 = 0xA1.
constexpr CodePoint KATAKANA_OFFSET = 0xFEC0;

} // namespace

template<>
void JisX0201::Encoder::encode_char(CodePoint cp, std::string& out)
{
	// Backslash and tilde are refused, because their bytes decode as the yen sign and the
	// overline, so they would not survive a round trip.
	if(cp < 0x80 && cp != '\\' && cp != '~')
		out += static_cast<char>(cp);
	else if(cp == YEN_SIGN)
		out += '\x5C';
	else if(cp == OVERLINE)
		out += '\x7E';
	else if(cp >= 0xFF61 && cp <= 0xFF9F)
		out += static_cast<char>(cp - KATAKANA_OFFSET);
	else
		error(cp, out, "JIS X 0201");
}

template<>
void JisX0201::Encoder::transliterate(CodePoint, std::string& out)
{
	out += '?';
}


template<>
CodePoint JisX0201::Decoder::decode_char(const std::string& bytes, std::string::const_iterator& it)
{
	if(it == bytes.end())
		return NO_CHARACTER;
	unsigned char byte = *it;
	// Above 0x7F, only the katakana bytes 0xA1-0xDF are defined.
	if(byte >= 0x80 && !(byte >= 0xA1 && byte <= 0xDF))
		return error(it, it, it + 1, "undefined JIS X 0201 character");
	++it;
	if(byte == 0x5C)
		return YEN_SIGN;
	if(byte == 0x7E)
		return OVERLINE;
	// For example, 0xB1 + 0xFEC0 = 0xFF71.
	if(byte >= 0x80)
		return byte + KATAKANA_OFFSET;
	return byte;
}

} // namespace StringCodec
} // namespace Vyn
