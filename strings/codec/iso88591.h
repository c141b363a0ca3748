// The ISO-8859-1 (Latin-1) codec: bytes are the first 256 code points.
#pragma once

#include "strings/codec/codec.h"

namespace Vyn {
namespace StringCodec {

class Iso88591: public StandardCodec<Iso88591>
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

	Iso88591(ErrorMode em = ERRORS_DEFAULT): StandardCodec<Iso88591>(em) { }

	const char* get_name() const override { return "ISO-8859-1"; }
};

} // namespace StringCodec
} // namespace Vyn
