// The ASCII codec, which transliterates Latin-1 letters.
#pragma once

#include "strings/codec/codec.h"

namespace Vyn {
namespace StringCodec {

class Ascii: public StandardCodec<Ascii>
{
public:
	class Encoder: public Codec::Encoder
	{
	public:
		Encoder(ErrorMode em = ERRORS_DEFAULT): Codec::Encoder(em) { }

		void encode_char(CodePoint cp, std::string& out) override;
	private:
		// Latin-1 letters lose their accents (Æ becomes AE); anything else becomes '?'.
		void transliterate(CodePoint cp, std::string& out) override;
	};

	class Decoder: public Codec::Decoder
	{
	public:
		Decoder(ErrorMode em = ERRORS_DEFAULT): Codec::Decoder(em) { }

		CodePoint decode_char(const std::string& bytes, std::string::const_iterator& it) override;
	};

	Ascii(ErrorMode em = ERRORS_DEFAULT): StandardCodec<Ascii>(em) { }

	const char* get_name() const override { return "ASCII"; }
};

} // namespace StringCodec
} // namespace Vyn
