// ISO-2022-JP: designation sequences ESC ( B, ESC ( J and ESC $ B (or ESC $ @) select the set.
#include "strings/codec/iso2022jp.h"

#include <stdexcept>
#include "strings/codec/ascii.h"
#include "strings/codec/jisx0201.h"
#include "strings/codec/jisx0208.h"

namespace Vyn {
namespace StringCodec {

namespace {

constexpr char ESC = 0x1B;
constexpr CodePoint YEN_SIGN = 0xA5;
constexpr CodePoint OVERLINE = 0x203E;

// Gives the three-byte escape the encoder writes for a mode; JIS X 0208 is always written as ESC $
// B, though the decoder also accepts ESC $ @. A value outside the enum gives nullptr, which
// switch_mode turns into std::invalid_argument.
const char* designation(Iso2022Jp::Mode mode)
{
	switch(mode)
	{
	case Iso2022Jp::MODE_ASCII: return "\x1B(B";
	case Iso2022Jp::MODE_JISX0201: return "\x1B(J";
	case Iso2022Jp::MODE_JISX0208: return "\x1B$B";
	}
	return nullptr;
}

/* The mode designated by the escape sequence at it, if any.  Only two-byte
sequences after the ESC designate anything, so no more is examined. */
bool parse_designation(const std::string& bytes, std::string::const_iterator it, Iso2022Jp::Mode& mode)
{
	// ESC and two more bytes are needed, so an ESC near the end of the input is not a designation
	// and decode_char returns it as an ordinary ESC.
	if(bytes.end() - it < 3)
		return false;
	unsigned char intermediate = it[1];
	unsigned char final = it[2];
	if(intermediate == '$' && (final == '@' || final == 'B'))
		mode = Iso2022Jp::MODE_JISX0208;
	else if(intermediate == '(' && final == 'B')
		mode = Iso2022Jp::MODE_ASCII;
	else if(intermediate == '(' && final == 'J')
		mode = Iso2022Jp::MODE_JISX0201;
	else
		return false;
	return true;
}

} // namespace

Iso2022Jp::Encoder::Encoder(ErrorMode em):
	Codec::Encoder(em),
	mode(MODE_ASCII)
{ }

void Iso2022Jp::Encoder::encode_char(CodePoint cp, std::string& out)
{
	// Backslash and tilde must be in ASCII, because in JIS X 0201 Roman the bytes 0x5C and 0x7E
	// mean the yen sign and the overline.
	if(cp == '\\' || cp == '~')
	{
		ensure_mode(MODE_ASCII, out);
		out += static_cast<char>(cp);
	}
	else if(cp < 0x80)
	{
		// JIS X 0201 Roman has these characters too.
		if(mode == MODE_JISX0208)
			switch_mode(MODE_ASCII, out);
		// Other ASCII bytes mean the same in JIS X 0201 Roman, so only JIS X 0208 forces a switch.
		// For example, "A" after a yen sign stays in JIS X 0201 mode and needs no escape.
		out += static_cast<char>(cp);
	}
	else if(cp == YEN_SIGN || cp == OVERLINE)
	{
		ensure_mode(MODE_JISX0201, out);
		// These are the Roman bytes that the ASCII branch above keeps away from JIS X 0201 mode.
		out += (cp == YEN_SIGN ? '\x5C' : '\x7E');
	}
	else if(KuTen kt = unicode_to_kuten(cp))
	{
		ensure_mode(MODE_JISX0208, out);
		// Each part plus 0x20 falls in 0x21-0x7E. For example, ku 1 ten 1 is written as 0x21 0x21.
		out += static_cast<char>(kt.ku + 0x20);
		out += static_cast<char>(kt.ten + 0x20);
	}
	else
		error(cp, out, "ISO-2022-JP");
}

void Iso2022Jp::Encoder::sync(std::string& out)
{
	// Call this at the end of the output so that the text ends in ASCII.
	ensure_mode(MODE_ASCII, out);
}

void Iso2022Jp::Encoder::reset()
{
	mode = MODE_ASCII;
}

void Iso2022Jp::Encoder::switch_mode(Mode m, std::string& out)
{
	const char* sequence = designation(m);
	if(!sequence)
		throw std::invalid_argument("Iso2022Jp::Encoder::switch_mode");
	out += sequence;
	mode = m;
}

void Iso2022Jp::Encoder::transliterate(CodePoint, std::string& out)
{
	// Switches to ASCII first, so '?' is not read as half of a two-byte JIS X 0208 character.
	ensure_mode(MODE_ASCII, out);
	out += '?';
}

void Iso2022Jp::Encoder::ensure_mode(Mode m, std::string& out)
{
	if(mode != m)
		switch_mode(m, out);
}


Iso2022Jp::Decoder::Decoder(ErrorMode em):
	Codec::Decoder(em),
	mode(MODE_ASCII),
	current_decoder(new Ascii::Decoder(ERRORS_THROW))
{ }

CodePoint Iso2022Jp::Decoder::decode_char(const std::string& bytes, std::string::const_iterator& it)
{
	// Consumes any run of designations in a row, and each one replaces the sub-decoder. An ESC
	// that starts no known designation is returned as the code point 0x1B, with only that byte
	// consumed.
	while(it != bytes.end() && *it == ESC)
	{
		Mode designated;
		if(!parse_designation(bytes, it, designated))
		{
			++it;
			return ESC;
		}
		switch_mode(designated);
		it += 3;
	}

	// Input that ends in designations returns NO_CHARACTER after consuming them, and the new mode
	// carries over to the next call.
	if(it == bytes.end())
		return NO_CHARACTER;
	// current_decoder is null only after switch_mode was given a value that is not a mode.
	if(!current_decoder)
		throw std::logic_error("no sub-decoder");
	// The sub-decoder advances it. Its errors throw whatever this decoder's error mode is.
	return current_decoder->decode_char(bytes, it);
}

void Iso2022Jp::Decoder::reset()
{
	switch_mode(MODE_ASCII);
}

void Iso2022Jp::Decoder::switch_mode(Mode m)
{
	// The old sub-decoder is released before the switch, so a value that matches no case leaves
	// current_decoder null.
	current_decoder.reset();
	mode = m;
	switch(m)
	{
	case MODE_ASCII: current_decoder.reset(new Ascii::Decoder(ERRORS_THROW)); break;
	case MODE_JISX0201: current_decoder.reset(new JisX0201::Decoder(ERRORS_THROW)); break;
	case MODE_JISX0208: current_decoder.reset(new JisX0208::Decoder(ERRORS_THROW)); break;
	}
}

} // namespace StringCodec
} // namespace Vyn
