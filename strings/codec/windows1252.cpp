// Windows-1252: Latin-1 with a table for the bytes 0x80 to 0x9F.
#include "strings/codec/windows1252.h"

namespace Vyn {
namespace StringCodec {

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 for the five unassigned bytes.
const unsigned short C1_TABLE[32] =
{
	0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
	0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
	0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
	0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178
};

bool is_identity(CodePoint cp)
{
	return cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF);
}

} // namespace

template<>
void Windows1252::Encoder::encode_char(CodePoint cp, std::string& out)
{
	if(is_identity(cp))
	{
		out += static_cast<char>(cp);
		return;
	}
	for(unsigned i = 0; i < 32; ++i)
		if(C1_TABLE[i] == cp)
		{
			out += static_cast<char>(0x80 + i);
			return;
		}
	error(cp, out, "Windows-1252");
}

template<>
void Windows1252::Encoder::transliterate(CodePoint, std::string& out)
{
	out += '?';
}


template<>
CodePoint Windows1252::Decoder::decode_char(const std::string& bytes, std::string::const_iterator& it)
{
	if(it == bytes.end())
		return NO_CHARACTER;
	unsigned char byte = *it;
	if(is_identity(byte))
	{
		++it;
		return byte;
	}
	CodePoint cp = C1_TABLE[byte - 0x80];
	if(!cp)
		return error(it, it, it + 1, "undefined Windows-1252 character");
	++it;
	return cp;
}

} // namespace StringCodec
} // namespace Vyn
