// The exceptions of the codecs.
#pragma once

#include <stdexcept>
#include <string>
#include "strings/codec/codec.h"

namespace Vyn {
namespace StringCodec {

class codec_error: public std::runtime_error
{
public:
	codec_error(const std::string& message): std::runtime_error(message) { }
};

// Bytes a decoder cannot decode: "C0 AF (denormalized UTF-8 sequence)".
class invalid_sequence: public codec_error
{
public:
	invalid_sequence(std::string::const_iterator begin, std::string::const_iterator end, const std::string& detail);
};

// A code point the target character set lacks: "U+D800 (UTF-8)".
class invalid_character: public codec_error
{
public:
	invalid_character(CodePoint cp, const std::string& charset);
};

// The bytes as upper-case two-digit hexadecimal numbers separated by blanks.
std::string format_bytes(std::string::const_iterator begin, std::string::const_iterator end);

} // namespace StringCodec
} // namespace Vyn
