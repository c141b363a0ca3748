// The abstract character-set codec with its encoder and decoder, and the code-point types.
#pragma once

#include <cstdint>
#include <string>

namespace Vyn {
namespace StringCodec {

// A Unicode scalar value; NO_CHARACTER (-1) from decode_char means nothing was produced.
using CodePoint = std::uint32_t;
using CodePointString = std::basic_string<CodePoint>;

constexpr CodePoint NO_CHARACTER = 0xFFFFFFFF;

enum ErrorMode
{
	ERRORS_DEFAULT,
	ERRORS_THROW,
	ERRORS_IGNORE,
	ERRORS_TRANSLITERATE
};

class Codec
{
public:
	class Encoder
	{
	protected:
		ErrorMode err_mode;

		// ERRORS_DEFAULT becomes ERRORS_THROW.
		Encoder(ErrorMode em);

	public:
		virtual ~Encoder() = default;

		// Appends the encoding of one code point to out.
		virtual void encode_char(CodePoint cp, std::string& out) = 0;

		// Appends the encoding of every code point, without sync.
		virtual void encode(const CodePointString& cps, std::string& out);

		// Appends what ends the output in a neutral state.
		virtual void sync(std::string& out);

		// Returns to the initial state without output.
		virtual void reset();

	protected:
		// Called from encode_char for an unrepresentable code point in ERRORS_TRANSLITERATE mode.
		virtual void transliterate(CodePoint cp, std::string& out) = 0;

	public:
		// Encodes the whole string and syncs.
		std::string encode(const CodePointString& cps);

	protected:
		// Handles a code point the character set lacks, by the error mode: throws
		// invalid_character, writes nothing or writes a replacement.
		void error(CodePoint cp, std::string& out, const char* charset);
	};

	class Decoder
	{
	protected:
		ErrorMode err_mode;

		// ERRORS_DEFAULT becomes ERRORS_THROW.
		Decoder(ErrorMode em);

	public:
		virtual ~Decoder() = default;

		/* Decodes the character at it and moves it past its bytes.  Returns
		NO_CHARACTER at the end of bytes (it unchanged) and, in ERRORS_IGNORE mode,
		after skipping bad input. */
		virtual CodePoint decode_char(const std::string& bytes, std::string::const_iterator& it) = 0;

		// Appends the code points of every character of bytes.
		virtual void decode(const std::string& bytes, CodePointString& out);

		// Returns to the initial state.
		virtual void reset();

		CodePointString decode(const std::string& bytes);

	protected:
		/* Handles the offending bytes [begin, end) by the error mode: throws
		invalid_sequence leaving it at begin, or moves it to end and returns
		NO_CHARACTER (ignore) or U+FFFD (transliterate). */
		CodePoint error(std::string::const_iterator& it, std::string::const_iterator begin,
			std::string::const_iterator end, const char* detail);
	};

protected:
	ErrorMode err_mode;

	Codec(ErrorMode em);

	// The given mode, else the codec's own, else ERRORS_THROW.
	ErrorMode resolve_mode(ErrorMode em) const;

public:
	virtual ~Codec() = default;

	virtual const char* get_name() const = 0;

	// The caller owns the returned object.
	virtual Encoder* create_encoder(ErrorMode em = ERRORS_DEFAULT) const = 0;
	virtual Decoder* create_decoder(ErrorMode em = ERRORS_DEFAULT) const = 0;

	// Whether bytes decode without a single error.
	virtual bool detect(const std::string& bytes) const;
};

// A codec whose encoder and decoder are built from an error mode alone.
template<typename C>
class StandardCodec: public Codec
{
protected:
	StandardCodec(ErrorMode em): Codec(em) { }

public:
	Encoder* create_encoder(ErrorMode em = ERRORS_DEFAULT) const override
	{ return new typename C::Encoder(resolve_mode(em)); }

	Decoder* create_decoder(ErrorMode em = ERRORS_DEFAULT) const override
	{ return new typename C::Decoder(resolve_mode(em)); }
};

} // namespace StringCodec
} // namespace Vyn
