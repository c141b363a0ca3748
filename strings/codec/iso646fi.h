// The ISO-646-FI codec: seven-bit ASCII with nine Finnish and Swedish letters in place of punctuation.
#pragma once

#include "strings/codec/codec.h"

namespace Vyn {
namespace StringCodec {

class Iso646Fi: public StandardCodec<Iso646Fi>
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

	Iso646Fi(ErrorMode em = ERRORS_DEFAULT): StandardCodec<Iso646Fi>(em) { }

	const char* get_name() const override { return "ISO-646-FI"; }
};

} // namespace StringCodec
} // namespace Vyn
