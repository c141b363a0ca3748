// The UTF-16 codec, with byte-order detection, and its fixed-order variant.
#pragma once

#include "strings/codec/codec.h"

namespace Vyn {
namespace StringCodec {

class Utf16: public StandardCodec<Utf16>
{
public:
	enum Endian
	{
		ENDIAN_AUTO,
		ENDIAN_BIG,
		ENDIAN_LITTLE
	};

	// Writes a byte-order mark before the first code point it encodes.
	class Encoder: public Codec::Encoder
	{
	private:
		Endian endian;
		bool bom_pending;

	public:
		// ENDIAN_AUTO becomes ENDIAN_BIG.
		Encoder(ErrorMode em = ERRORS_DEFAULT, Endian en = ENDIAN_BIG);

		void encode_char(CodePoint cp, std::string& out) override;
	private:
		void transliterate(CodePoint cp, std::string& out) override;
		void append_unit(unsigned unit, std::string& out) const;
	};

	// With ENDIAN_AUTO the first unit settles the byte order: a mark is consumed,
	// anything else means big-endian.
	class Decoder: public Codec::Decoder
	{
	private:
		Endian endian;

	public:
		Decoder(ErrorMode em = ERRORS_DEFAULT, Endian en = ENDIAN_AUTO);

		CodePoint decode_char(const std::string& bytes, std::string::const_iterator& it) override;
	private:
		unsigned read_unit(std::string::const_iterator& it) const;
	};

private:
	Endian endian;

public:
	Utf16(ErrorMode em = ERRORS_DEFAULT, Endian en = ENDIAN_AUTO);

	const char* get_name() const override;
	Encoder* create_encoder(ErrorMode em = ERRORS_DEFAULT) const override;
	Decoder* create_decoder(ErrorMode em = ERRORS_DEFAULT) const override;
};

// UTF-16 with a fixed byte order: a leading mark is an ordinary character.
template<Utf16::Endian E>
class Utf16E: public Utf16
{
public:
	class Decoder: public Utf16::Decoder
	{
	public:
		Decoder(ErrorMode em = ERRORS_DEFAULT): Utf16::Decoder(em, E) { }
	};

	Utf16E(ErrorMode em = ERRORS_DEFAULT): Utf16(em, E) { }
};

} // namespace StringCodec
} // namespace Vyn
