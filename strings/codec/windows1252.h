// The Windows-1252 codec: Latin-1 with printable characters in place of the C1 controls.
#pragma once

#include "strings/codec/simple_codec.h"

namespace Vyn {
namespace StringCodec {

struct Windows1252Charset { static constexpr char name[] = "Windows-1252"; };

using Windows1252 = SimpleCodec<Windows1252Charset>;

template<> void Windows1252::Encoder::encode_char(CodePoint cp, std::string& out);
template<> void Windows1252::Encoder::transliterate(CodePoint cp, std::string& out);
template<> CodePoint Windows1252::Decoder::decode_char(const std::string& bytes, std::string::const_iterator& it);

} // namespace StringCodec
} // namespace Vyn
