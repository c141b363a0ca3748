// ISO-8859-15: Latin-1 with the eight positions of its pair table changed.
#include "strings/codec/iso885915.h"

#include "strings/codec/detail/pair_table.h"

namespace Vyn {
namespace StringCodec {

namespace {

// Each entry pairs a code point with the Latin-1 byte position it takes over, for example the euro
// sign at 0xA4.
const CodePair LATIN9_PAIRS[] =
{
	{ 0x0152, 0xBC }, { 0x0153, 0xBD }, { 0x0160, 0xA6 }, { 0x0161, 0xA8 },
	{ 0x0178, 0xBE }, { 0x017D, 0xB4 }, { 0x017E, 0xB8 }, { 0x20AC, 0xA4 }
};

// The count is derived from the array, so adding a pair needs no other change.
constexpr unsigned LATIN9_PAIR_COUNT = sizeof(LATIN9_PAIRS) / sizeof(LATIN9_PAIRS[0]);

} // namespace

template<>
void Iso885915::Encoder::encode_char(CodePoint cp, std::string& out)
{
	CodePoint byte = lookup_pair(LATIN9_PAIRS, LATIN9_PAIR_COUNT, cp, CODE_POINT_TO_BYTE);
	// Any result up to 0xFF fits in one byte. Anything else goes to error.
	if(byte < 0x100)
		out += static_cast<char>(byte);
	else
		error(cp, out, "ISO-8859-15");
}

template<>
void Iso885915::Encoder::transliterate(CodePoint, std::string& out)
{
	out += '?';
}


template<>
CodePoint Iso885915::Decoder::decode_char(const std::string& bytes, std::string::const_iterator& it)
{
	if(it == bytes.end())
		return NO_CHARACTER;
	// Every byte value decodes, so this decoder has no error path.
	unsigned char byte = *it++;
	return lookup_pair(LATIN9_PAIRS, LATIN9_PAIR_COUNT, byte, BYTE_TO_CODE_POINT);
}

} // namespace StringCodec
} // namespace Vyn
