// The ISO-2022-JP codec: ASCII, JIS X 0201 Roman and JIS X 0208 switched by escape sequences.
#pragma once

#include <memory>
#include "strings/codec/codec.h"

namespace Vyn {
namespace StringCodec {

class Iso2022Jp: public StandardCodec<Iso2022Jp>
{
public:
	// The character set currently designated.
	enum Mode: int
	{
		MODE_ASCII,
		MODE_JISX0201,
		MODE_JISX0208
	};

	class Encoder: public Codec::Encoder
	{
	private:
		Mode mode;

	public:
		Encoder(ErrorMode em = ERRORS_DEFAULT);

		void encode_char(CodePoint cp, std::string& out) override;

		// Returns to ASCII, writing its designation when needed.
		void sync(std::string& out) override;

		// Returns to ASCII without output.
		void reset() override;

		// Writes the mode's designation even if it is already current; throws
		// std::invalid_argument for a value that is not a mode.
		void switch_mode(Mode m, std::string& out);

	private:
		// Writes '?' in ASCII.
		void transliterate(CodePoint cp, std::string& out) override;
		void ensure_mode(Mode m, std::string& out);
	};

	/* Decodes through a sub-decoder for the designated set.  The sub-decoders
	always throw: a byte the designated set lacks throws whatever this decoder's
	error mode. */
	class Decoder: public Codec::Decoder
	{
	private:
		Mode mode;
		std::unique_ptr<Codec::Decoder> current_decoder;

	public:
		Decoder(ErrorMode em = ERRORS_DEFAULT);

		CodePoint decode_char(const std::string& bytes, std::string::const_iterator& it) override;

		// Back to ASCII with a new sub-decoder.
		void reset() override;

		// Replaces the sub-decoder with one for the mode; a value that is not a
		// mode leaves none.
		void switch_mode(Mode m);
	};

	Iso2022Jp(ErrorMode em = ERRORS_DEFAULT): StandardCodec<Iso2022Jp>(em) { }

	const char* get_name() const override { return "ISO-2022-JP"; }
};

} // namespace StringCodec
} // namespace Vyn
