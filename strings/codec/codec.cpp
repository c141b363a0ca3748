// The framework's default whole-string loops, error handling and detection.
#include "strings/codec/codec.h"

#include <memory>
#include "strings/codec/except.h"

namespace Vyn {
namespace StringCodec {

namespace {

constexpr CodePoint REPLACEMENT_CHARACTER = 0xFFFD;

// ERRORS_THROW is used wherever no mode was chosen.
ErrorMode resolve_default(ErrorMode em)
{
	return em == ERRORS_DEFAULT ? ERRORS_THROW : em;
}

} // namespace

Codec::Codec(ErrorMode em):
	err_mode(em)
{ }

ErrorMode Codec::resolve_mode(ErrorMode em) const
{
	// The mode is chosen in order: the explicit one, then the codec's own, then throw. For
	// example, a codec set to IGNORE asked with DEFAULT gives IGNORE.
	return resolve_default(em != ERRORS_DEFAULT ? em : err_mode);
}

bool Codec::detect(const std::string& bytes) const
{
	// In ignore mode, bad bytes are skipped and return NO_CHARACTER instead of throwing. Since
	// decode_char is only called before the end, a NO_CHARACTER result means an error.
	std::unique_ptr<Decoder> decoder(create_decoder(ERRORS_IGNORE));
	for(auto it = bytes.begin(); it != bytes.end(); )
		if(decoder->decode_char(bytes, it) == NO_CHARACTER)
			return false;
	return true;
}


Codec::Encoder::Encoder(ErrorMode em):
	err_mode(resolve_default(em))
{ }

void Codec::Encoder::encode(const CodePointString& cps, std::string& out)
{
	for(CodePoint cp: cps)
		encode_char(cp, out);
}

void Codec::Encoder::sync(std::string&)
{ }

void Codec::Encoder::reset()
{ }

std::string Codec::Encoder::encode(const CodePointString& cps)
{
	std::string out;
	encode(cps, out);
	// sync runs after the whole string, so a stateful encoder ends its output in a neutral state.
	sync(out);
	return out;
}

void Codec::Encoder::error(CodePoint cp, std::string& out, const char* charset)
{
	// In ignore mode, nothing is written.
	if(err_mode == ERRORS_THROW)
		throw invalid_character(cp, charset);
	if(err_mode == ERRORS_TRANSLITERATE)
		transliterate(cp, out);
}


Codec::Decoder::Decoder(ErrorMode em):
	err_mode(resolve_default(em))
{ }

void Codec::Decoder::decode(const std::string& bytes, CodePointString& out)
{
	for(auto it = bytes.begin(); it != bytes.end(); )
	{
		CodePoint cp = decode_char(bytes, it);
		// NO_CHARACTER results from skipped input add nothing to the output.
		if(cp != NO_CHARACTER)
			out += cp;
	}
}

void Codec::Decoder::reset()
{ }

CodePointString Codec::Decoder::decode(const std::string& bytes)
{
	CodePointString out;
	decode(bytes, out);
	return out;
}

CodePoint Codec::Decoder::error(std::string::const_iterator& it, std::string::const_iterator begin,
	std::string::const_iterator end, const char* detail)
{
	if(err_mode == ERRORS_THROW)
	{
		// The iterator is set back to the start of the bad bytes before the exception, so the
		// caller sees where decoding failed.
		it = begin;
		throw invalid_sequence(begin, end, detail);
	}
	it = end;
	return err_mode == ERRORS_TRANSLITERATE ? REPLACEMENT_CHARACTER : NO_CHARACTER;
}

} // namespace StringCodec
} // namespace Vyn
