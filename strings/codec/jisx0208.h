// The JIS X 0208 codec: two bytes per character, each a ku-ten part plus 0x20.
#pragma once

#include "strings/codec/codec.h"

namespace Vyn {
namespace StringCodec {

// A JIS X 0208 position, row (ku) and cell (ten) in 1-94; a zero part means no position.
struct KuTen
{
	unsigned short ku = 0;
	unsigned short ten = 0;

	explicit operator bool() const { return ku && ten; }
};

class JisX0208: public StandardCodec<JisX0208>
{
public:
	class Encoder: public Codec::Encoder
	{
	public:
		Encoder(ErrorMode em = ERRORS_DEFAULT): Codec::Encoder(em) { }

		void encode_char(CodePoint cp, std::string& out) override;
	private:
		// Writes the full-width question mark.
		void transliterate(CodePoint cp, std::string& out) override;
	};

	class Decoder: public Codec::Decoder
	{
	public:
		Decoder(ErrorMode em = ERRORS_DEFAULT): Codec::Decoder(em) { }

		CodePoint decode_char(const std::string& bytes, std::string::const_iterator& it) override;
	};

	JisX0208(ErrorMode em = ERRORS_DEFAULT): StandardCodec<JisX0208>(em) { }

	const char* get_name() const override { return "JIS X 0208"; }
};

// The cell's code point, 0 for an unassigned cell, NO_CHARACTER outside 1-94.
CodePoint kuten_to_unicode(const KuTen& kt);

// The position of the code point; a false KuTen when it has none.
KuTen unicode_to_kuten(CodePoint cp);

} // namespace StringCodec
} // namespace Vyn
