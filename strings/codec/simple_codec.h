// The shape of the codecs that need no state between characters; each defines the three conversions.
#pragma once

#include "strings/codec/codec.h"

namespace Vyn {
namespace StringCodec {

/* Charset names the codec (a static `name`). The codec's source file defines
Encoder::encode_char, Encoder::transliterate and Decoder::decode_char for its
SimpleCodec<Charset>, and its header declares them. */
template<typename Charset>
class SimpleCodec: public StandardCodec<SimpleCodec<Charset>>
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

	SimpleCodec(ErrorMode em = ERRORS_DEFAULT): StandardCodec<SimpleCodec>(em) { }

	const char* get_name() const override { return Charset::name; }
};

} // namespace StringCodec
} // namespace Vyn
