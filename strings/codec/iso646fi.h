// The ISO-646-FI codec: seven-bit ASCII with nine Finnish and Swedish letters in place of punctuation.
#pragma once

#include "strings/codec/simple_codec.h"

namespace Vyn {
namespace StringCodec {

struct Iso646FiCharset { static constexpr char name[] = "ISO-646-FI"; };

using Iso646Fi = SimpleCodec<Iso646FiCharset>;

template<> void Iso646Fi::Encoder::encode_char(CodePoint cp, std::string& out);
template<> void Iso646Fi::Encoder::transliterate(CodePoint cp, std::string& out);
template<> CodePoint Iso646Fi::Decoder::decode_char(const std::string& bytes, std::string::const_iterator& it);

} // namespace StringCodec
} // namespace Vyn
