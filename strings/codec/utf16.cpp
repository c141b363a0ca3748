// UTF-16 in either byte order, with surrogate pairs and byte-order marks.
#include "strings/codec/utf16.h"

#include <utility>
#include "strings/codec/detail/unicode.h"

namespace Vyn {
namespace StringCodec {

namespace {

constexpr unsigned BYTE_ORDER_MARK = 0xFEFF;
constexpr unsigned SWAPPED_BYTE_ORDER_MARK = 0xFFFE;

bool is_high_surrogate(unsigned unit)
{
	return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_low_surrogate(unsigned unit)
{
	return unit >= 0xDC00 && unit <= 0xDFFF;
}

// True when a whole two-byte unit remains.
bool has_unit(const std::string& bytes, std::string::const_iterator it)
{
	return bytes.end() - it >= 2;
}

} // namespace

Utf16::Utf16(ErrorMode em, Endian en):
	StandardCodec<Utf16>(em),
	endian(en)
{ }

const char* Utf16::get_name() const
{
	switch(endian)
	{
	case ENDIAN_BIG: return "UTF-16-BE";
	case ENDIAN_LITTLE: return "UTF-16-LE";
	default: return "UTF-16";
	}
}

Utf16::Encoder* Utf16::create_encoder(ErrorMode em) const
{
	// The codec's own byte order is passed on, and the Encoder turns ENDIAN_AUTO into big-endian.
	return new Encoder(resolve_mode(em), endian);
}

Utf16::Decoder* Utf16::create_decoder(ErrorMode em) const
{
	return new Decoder(resolve_mode(em), endian);
}


Utf16::Encoder::Encoder(ErrorMode em, Endian en):
	Codec::Encoder(em),
	endian(en == ENDIAN_AUTO ? ENDIAN_BIG : en),
	bom_pending(true)
{ }

void Utf16::Encoder::encode_char(CodePoint cp, std::string& out)
{
	if(!is_encodable_unicode(cp))
		return error(cp, out, "UTF-16");

	// The mark is checked after the validity test, so a rejected first code point does not write
	// it here. For example, little-endian output starts FF FE.
	if(bom_pending)
	{
		append_unit(BYTE_ORDER_MARK, out);
		bom_pending = false;
	}

	if(cp < 0x10000)
		append_unit(cp, out);
	else
	{
		// For example, U+1F600: 0x1F600 - 0x10000 = 0xF600, which gives 0xD800 + 0x3D = 0xD83D and
		// 0xDC00 + 0x200 = 0xDE00.
		append_unit(0xD800 + ((cp - 0x10000) >> 10), out);
		append_unit(0xDC00 + ((cp - 0x10000) & 0x3FF), out);
	}
}

void Utf16::Encoder::transliterate(CodePoint, std::string& out)
{
	// U+FFFD is written without the byte-order-mark step of encode_char.
	append_unit(0xFFFD, out);
}

void Utf16::Encoder::append_unit(unsigned unit, std::string& out) const
{
	char high = static_cast<char>(unit >> 8);
	char low = static_cast<char>(unit);
	// Units are high byte first unless the order is little-endian.
	if(endian == ENDIAN_LITTLE)
		std::swap(high, low);
	out += high;
	out += low;
}


Utf16::Decoder::Decoder(ErrorMode em, Endian en):
	Codec::Decoder(em),
	endian(en)
{ }

CodePoint Utf16::Decoder::decode_char(const std::string& bytes, std::string::const_iterator& it)
{
	if(it == bytes.end())
		return NO_CHARACTER;

	auto start = it;
	auto end = it;
	// A lone last byte gives an error that covers it up to the end of the input.
	if(!has_unit(bytes, end))
		return error(it, start, bytes.end(), "incomplete UTF-16 character");
	unsigned unit = read_unit(end);

	if(endian == ENDIAN_AUTO)
	{
		bool mark = (unit == BYTE_ORDER_MARK || unit == SWAPPED_BYTE_ORDER_MARK);
		// The byte order is settled here even without a mark, so this runs only once per decoder.
		// A unit that is not a mark is decoded below as big-endian.
		endian = (unit == SWAPPED_BYTE_ORDER_MARK ? ENDIAN_LITTLE : ENDIAN_BIG);
		if(mark)
		{
			// Input that holds only a mark is consumed and yields NO_CHARACTER.
			if(end == bytes.end())
			{
				it = end;
				return NO_CHARACTER;
			}
			if(!has_unit(bytes, end))
				return error(it, start, bytes.end(), "incomplete UTF-16 character");
			unit = read_unit(end);
		}
	}

	if(is_high_surrogate(unit))
	{
		auto high_end = end;
		// A high surrogate with no valid low unit after it is an error covering only the high
		// unit.
		if(!has_unit(bytes, end))
			return error(it, start, high_end, "incomplete UTF-16 surrogate pair");
		unsigned low = read_unit(end);
		if(!is_low_surrogate(low))
			return error(it, start, high_end, "incomplete UTF-16 surrogate pair");
		it = end;
		// For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
		return 0x10000 + ((unit & 0x3FF) << 10) + (low & 0x3FF);
	}

	if(is_low_surrogate(unit))
		return error(it, end - 2, end, "stray UTF-16 trail surrogate");

	it = end;
	return unit;
}

unsigned Utf16::Decoder::read_unit(std::string::const_iterator& it) const
{
	unsigned first = static_cast<unsigned char>(*it++);
	unsigned second = static_cast<unsigned char>(*it++);
	// Under ENDIAN_AUTO the first unit is read big-endian, which is why bytes FF FE read as
	// SWAPPED_BYTE_ORDER_MARK.
	return endian == ENDIAN_LITTLE ? (second << 8 | first) : (first << 8 | second);
}

} // namespace StringCodec
} // namespace Vyn
