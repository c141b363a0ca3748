// The UTF-8 codec.
#pragma once

#include "strings/codec/codec.h"

namespace Vyn {
namespace StringCodec {

class Utf8: public StandardCodec<Utf8>
{
public:
	class Encoder: public Codec::Encoder
	{
	public:
		Encoder(ErrorMode em = ERRORS_DEFAULT): Codec::Encoder(em) { }

		void encode_char(CodePoint cp, std::string& out) override;

		// Writes ASCII directly; the rest goes through encode_char.
		void encode(const CodePointString& cps, std::string& out) override;
		using Codec::Encoder::encode;
	private:
		void transliterate(CodePoint cp, std::string& out) override;
	};

	class Decoder: public Codec::Decoder
	{
	public:
		Decoder(ErrorMode em = ERRORS_DEFAULT): Codec::Decoder(em) { }

		CodePoint decode_char(const std::string& bytes, std::string::const_iterator& it) override;

		// The same as decode_char for each character, without a virtual call per character.
		void decode(const std::string& bytes, CodePointString& out) override;
		using Codec::Decoder::decode;
	private:
		CodePoint decode_multibyte(const std::string& bytes, std::string::const_iterator& it);
	};

	Utf8(ErrorMode em = ERRORS_DEFAULT): StandardCodec<Utf8>(em) { }

	const char* get_name() const override { return "UTF-8"; }
};

} // namespace StringCodec
} // namespace Vyn
