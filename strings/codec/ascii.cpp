// ASCII: seven-bit bytes only.
#include "strings/codec/ascii.h"

namespace Vyn {
namespace StringCodec {

namespace {

// Replacements for U+00C0 to U+00FF.
const char* const LATIN1_LETTERS[64] =
{
	"A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
	"D", "N", "O", "O", "O", "O", "O", "x", "O", "U", "U", "U", "U", "Y", "T", "ss",
	"a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
	"d", "n", "o", "o", "o", "o", "o", "/", "o", "u", "u", "u", "u", "y", "t", "y"
};

} // namespace

template<>
void Ascii::Encoder::encode_char(CodePoint cp, std::string& out)
{
	// Code points below 0x80 are written as a single byte. Anything else goes to error, which by
	// mode throws, writes nothing or calls transliterate.
	if(cp < 0x80)
		out += static_cast<char>(cp);
	else
		error(cp, out, "ASCII");
}

template<>
void Ascii::Encoder::transliterate(CodePoint cp, std::string& out)
{
	// The index is cp − 0xC0. For example, U+00E9 gives index 41, which yields "e".
	if(cp >= 0xC0 && cp <= 0xFF)
		out += LATIN1_LETTERS[cp - 0xC0];
	else
		out += '?';
}


template<>
CodePoint Ascii::Decoder::decode_char(const std::string& bytes, std::string::const_iterator& it)
{
	// At the end of the input the iterator is left unchanged.
	if(it == bytes.end())
		return NO_CHARACTER;

	unsigned char byte = *it;
	// The single offending byte [it, it+1) is reported. error either throws with it unmoved or
	// moves it past the byte.
	if(byte >= 0x80)
		return error(it, it, it + 1, "undefined ASCII character");
	++it;
	return byte;
}

} // namespace StringCodec
} // namespace Vyn
