// The Windows-1252 codec: Latin-1 with printable characters in place of the C1 controls.
#pragma once

#include "strings/codec/codec.h"

namespace Vyn {
namespace StringCodec {

class Windows1252: public StandardCodec<Windows1252>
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

	Windows1252(ErrorMode em = ERRORS_DEFAULT): StandardCodec<Windows1252>(em) { }

	const char* get_name() const override { return "Windows-1252"; }
};

} // namespace StringCodec
} // namespace Vyn
