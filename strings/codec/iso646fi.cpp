// ISO-646-FI: ASCII with nine letters displacing [ \ ] ^ ` { | } ~.
#include "strings/codec/iso646fi.h"

#include "strings/codec/detail/pair_table.h"

namespace Vyn {
namespace StringCodec {

namespace {

// Each entry pairs a code point with the byte it displaces. The entries are in code-point order.
const CodePair FINNISH_PAIRS[] =
{
	{ 0x00C4, 0x5B }, { 0x00C5, 0x5D }, { 0x00D6, 0x5C }, { 0x00DC, 0x5E }, { 0x00E4, 0x7B },
	{ 0x00E5, 0x7D }, { 0x00E9, 0x60 }, { 0x00F6, 0x7C }, { 0x00FC, 0x7E }
};

// The count is derived from the array, so adding a pair needs no other change.
constexpr unsigned FINNISH_PAIR_COUNT = sizeof(FINNISH_PAIRS) / sizeof(FINNISH_PAIRS[0]);

} // namespace

template<>
void Iso646Fi::Encoder::encode_char(CodePoint cp, std::string& out)
{
	// Only results below 0x80 are written. Any other result goes to error, which may
	// transliterate.
	CodePoint byte = lookup_pair(FINNISH_PAIRS, FINNISH_PAIR_COUNT, cp, CODE_POINT_TO_BYTE);
	if(byte < 0x80)
		out += static_cast<char>(byte);
	else
		error(cp, out, "ISO-646-FI");
}

template<>
void Iso646Fi::Encoder::transliterate(CodePoint, std::string& out)
{
	// '?' is 0x3F, which this set leaves unchanged.
	out += '?';
}


template<>
CodePoint Iso646Fi::Decoder::decode_char(const std::string& bytes, std::string::const_iterator& it)
{
	if(it == bytes.end())
		return NO_CHARACTER;
	unsigned char byte = *it;
	// A byte at or above 0x80 is undefined. The error range covers just that byte, and it is left
	// unadvanced.
	if(byte >= 0x80)
		return error(it, it, it + 1, "undefined ISO-646-FI character");
	++it;
	return lookup_pair(FINNISH_PAIRS, FINNISH_PAIR_COUNT, byte, BYTE_TO_CODE_POINT);
}

} // namespace StringCodec
} // namespace Vyn
