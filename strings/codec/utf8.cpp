// UTF-8: RFC 3629 forms, rejecting overlong forms, surrogates and non-characters.
#include "strings/codec/utf8.h"

#include "strings/codec/detail/unicode.h"
#include "strings/codec/except.h"

namespace Vyn {
namespace StringCodec {

void Utf8::Encoder::encode_char(CodePoint cp, std::string& out)
{
	if(cp < 0x80)
	{
		out += static_cast<char>(cp);
		return;
	}
	// ASCII is handled before the validity check, and everything else must pass it.
	if(!is_encodable_unicode(cp))
		return error(cp, out, "UTF-8");

	if(cp < 0x800)
	{
		// For example, U+00E9 gives C3 A9.
		const char bytes[2] = { static_cast<char>(0xC0 | cp >> 6), static_cast<char>(0x80 | (cp & 0x3F)) };
		out.append(bytes, 2);
	}
	else if(cp < 0x10000)
	{
		// For example, U+20AC gives E2 82 AC.
		const char bytes[3] = { static_cast<char>(0xE0 | cp >> 12), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
			static_cast<char>(0x80 | (cp & 0x3F)) };
		out.append(bytes, 3);
	}
	else
	{
		const char bytes[4] = { static_cast<char>(0xF0 | cp >> 18), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
			static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F)) };
		out.append(bytes, 4);
	}
}

void Utf8::Encoder::encode(const CodePointString& cps, std::string& out)
{
	for(CodePoint cp: cps)
	{
		// ASCII is appended here directly. Each other code point takes the full checks of
		// encode_char.
		if(cp < 0x80)
			out += static_cast<char>(cp);
		else
			encode_char(cp, out);
	}
}

void Utf8::Encoder::transliterate(CodePoint, std::string& out)
{
	out += "\xEF\xBF\xBD";
}


CodePoint Utf8::Decoder::decode_char(const std::string& bytes, std::string::const_iterator& it)
{
	if(it == bytes.end())
		return NO_CHARACTER;

	unsigned char lead = *it;
	if(lead < 0x80)
	{
		++it;
		return lead;
	}
	return decode_multibyte(bytes, it);
}

void Utf8::Decoder::decode(const std::string& bytes, CodePointString& out)
{
	// Code points gather in a local block: appending them one by one costs more than decoding.
	CodePoint block[256];
	unsigned count = 0;
	try
	{
		for(auto it = bytes.begin(); it != bytes.end(); )
		{
			unsigned char byte = *it;
			// The comma expression consumes an ASCII byte inline. Other bytes go to
			// decode_multibyte, which advances it itself.
			CodePoint cp = (byte < 0x80 ? (++it, byte) : decode_multibyte(bytes, it));
			// A result equal to NO_CHARACTER is not stored.
			if(cp != NO_CHARACTER)
				block[count++] = cp;
			if(count == 256)
			{
				out.append(block, count);
				count = 0;
			}
		}
	}
	catch(const invalid_sequence&)
	{
		// On a throw, the code points decoded before the bad sequence are flushed first, so out
		// keeps the decoded prefix.
		out.append(block, count);
		throw;
	}
	out.append(block, count);
}

CodePoint Utf8::Decoder::decode_multibyte(const std::string& bytes, std::string::const_iterator& it)
{
	unsigned char lead = *it;
	// Bytes 0x80-0xBF cannot start a character.
	if(lead < 0xC0)
		return error(it, it, it + 1, "stray UTF-8 head byte");

	unsigned length = 1;
	// The length is the count of leading ones, capped at 8. For example, 0xE2 gives 3.
	while(length < 8 && (lead & (0x80 >> length)))
		++length;

	// 32-bit arithmetic: the seven- and eight-byte forms wrap, and are rejected below anyway.
	CodePoint value = lead & (0x7F >> length);
	auto end = it + 1;
	for(unsigned i = 1; i < length; ++i, ++end)
	{
		// A missing or non-continuation byte is an error covering the bytes read so far.
		if(end == bytes.end() || (static_cast<unsigned char>(*end) & 0xC0) != 0x80)
			return error(it, it, end, "incomplete UTF-8 character");
		value = value * 64 + (static_cast<unsigned char>(*end) & 0x3F);
	}

	// Each length has a minimum value of 1 << (5 * length - 4); for example, length 3 needs at
	// least 0x800. C0 AF gives 0x2F and is rejected.
	if(value < 0x80 || length == 8 || value < (CodePoint(1) << (5 * length - 4)))
		return error(it, it, end, "denormalized UTF-8 sequence");
	if(!is_encodable_unicode(value))
		return error(it, it, end, "undefined UTF-8 character");

	// it moves only on success, past every byte of the sequence.
	it = end;
	return value;
}

} // namespace StringCodec
} // namespace Vyn
