// The ISO-8859-15 (Latin-9) codec: Latin-1 with eight positions changed, the euro sign among them.
#pragma once

#include "strings/codec/codec.h"

namespace Vyn {
namespace StringCodec {

class Iso885915: public StandardCodec<Iso885915>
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

	Iso885915(ErrorMode em = ERRORS_DEFAULT): StandardCodec<Iso885915>(em) { }

	const char* get_name() const override { return "ISO-8859-15"; }
};

} // namespace StringCodec
} // namespace Vyn
