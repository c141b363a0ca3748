// The JIS X 0201 codec: Roman letters with yen sign and overline, and half-width katakana.
#pragma once

#include "strings/codec/codec.h"

namespace Vyn {
namespace StringCodec {

class JisX0201: public StandardCodec<JisX0201>
{
public:
	class Encoder: public Codec::Encoder
	{
	public:
		Encoder(ErrorMode em = ERRORS_DEFAULT): Codec::Encoder(em) { }

		void encode_char(CodePoint cp, std::string& out) override;
	private:
		void transliterate(CodePoint cp, std::string& out) override;
	};

	class Decoder: public Codec::Decoder
	{
	public:
		Decoder(ErrorMode em = ERRORS_DEFAULT): Codec::Decoder(em) { }

		CodePoint decode_char(const std::string& bytes, std::string::const_iterator& it) override;
	};

	JisX0201(ErrorMode em = ERRORS_DEFAULT): StandardCodec<JisX0201>(em) { }

	const char* get_name() const override { return "JIS X 0201"; }
};

} // namespace StringCodec
} // namespace Vyn
