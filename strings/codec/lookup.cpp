// Codec lookup by name and detection from raw bytes.
#include "strings/codec/lookup.h"

#include <stdexcept>
#include "strings/codec/ascii.h"
#include "strings/codec/iso2022jp.h"
#include "strings/codec/iso646fi.h"
#include "strings/codec/iso88591.h"
#include "strings/codec/iso885915.h"
#include "strings/codec/jisx0201.h"
#include "strings/codec/jisx0208.h"
#include "strings/codec/utf16.h"
#include "strings/codec/utf8.h"
#include "strings/codec/windows1252.h"

namespace Vyn {
namespace StringCodec {

namespace {

// Lower-case letters and digits; everything else dropped.
std::string normalize_name(const std::string& name)
{
	// For example, "UTF-8" becomes "utf8" and "ISO_8859-15" becomes "iso885915".
	std::string result;
	for(char c: name)
	{
		if(c >= 'A' && c <= 'Z')
			result += static_cast<char>(c - 'A' + 'a');
		else if((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
			result += c;
	}
	return result;
}

// Matched exactly and with case: unlike the name, this text is not normalized, so "Throw" is
// rejected.
ErrorMode parse_error_mode(const std::string& text)
{
	if(text == "throw")
		return ERRORS_THROW;
	if(text == "ignore")
		return ERRORS_IGNORE;
	if(text == "trans" || text == "transliterate")
		return ERRORS_TRANSLITERATE;
	throw std::invalid_argument("invalid error mode");
}

// Takes a name already passed through normalize_name. Each entry gives the error mode to the
// codec.
Codec* create_named_codec(const std::string& name, ErrorMode em)
{
	if(name == "ascii")
		return new Ascii(em);
	if(name == "iso2022jp")
		return new Iso2022Jp(em);
	if(name == "iso646fi")
		return new Iso646Fi(em);
	if(name == "iso88591" || name == "latin1")
		return new Iso88591(em);
	if(name == "iso885915" || name == "latin9")
		return new Iso885915(em);
	if(name == "jisx0201")
		return new JisX0201(em);
	if(name == "jisx0208")
		return new JisX0208(em);
	if(name == "utf8")
		return new Utf8(em);
	if(name == "utf16")
		return new Utf16(em, Utf16::ENDIAN_AUTO);
	if(name == "utf16be")
		return new Utf16(em, Utf16::ENDIAN_BIG);
	if(name == "utf16le")
		return new Utf16(em, Utf16::ENDIAN_LITTLE);
	if(name == "windows1252" || name == "cp1252")
		return new Windows1252(em);
	throw std::invalid_argument("unknown string codec");
}

unsigned leading_ones(unsigned char byte)
{
	unsigned count = 0;
	// The count is capped at 8, so 0xFF gives 8 and 0x7F gives 0.
	while(count < 8 && (byte & (0x80 >> count)))
		++count;
	return count;
}

} // namespace

Codec* create_codec(const std::string& name)
{
	// Only the first colon splits the text. Everything after it goes whole to parse_error_mode, so
	// "utf8:throw:x" is rejected.
	std::string::size_type colon = name.find(':');
	ErrorMode em = ERRORS_THROW;
	if(colon != std::string::npos)
		em = parse_error_mode(name.substr(colon + 1));
	// With no colon, substr(0, npos) is the whole name.
	return create_named_codec(normalize_name(name.substr(0, colon)), em);
}

Codec* detect_codec(const std::string& bytes)
{
	// Each flag is cleared on its own as bytes rule it out. The first flag still set, in the order
	// checked at the end, picks the codec.
	bool is_ascii = true;
	bool is_utf8 = true;
	bool is_latin1 = true;
	unsigned continuations = 0;

	for(char c: bytes)
	{
		unsigned char byte = c;
		if(byte < 0x80)
		{
			// An ASCII byte while continuations are still expected means the UTF-8 sequence was
			// cut short.
			if(continuations)
				is_utf8 = false;
			continuations = 0;
		}
		else if(byte < 0xC0)
		{
			is_ascii = false;
			// Bytes 0x80-0x9F rule out Latin-1, leaving Windows-1252 if UTF-8 also fails.
			if(byte < 0xA0)
				is_latin1 = false;
			if(continuations)
				--continuations;
			else
				is_utf8 = false;
		}
		else
		{
			is_ascii = false;
			if(continuations)
			{
				is_utf8 = false;
				continuations = 0;
			}
			else
				continuations = leading_ones(byte) - 1;
		}
	}

	// Empty and all-ASCII input both pick ASCII. Input that ends with continuations still pending
	// keeps is_utf8 set.
	if(is_ascii)
		return new Ascii(ERRORS_THROW);
	if(is_utf8)
		return new Utf8(ERRORS_THROW);
	if(is_latin1)
		return new Iso88591(ERRORS_THROW);
	return new Windows1252(ERRORS_THROW);
}

} // namespace StringCodec
} // namespace Vyn
