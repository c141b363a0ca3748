// The ASCII codec, which transliterates Latin-1 letters.
#pragma once

#include "strings/codec/simple_codec.h"

namespace Vyn {
namespace StringCodec {

struct AsciiCharset { static constexpr char name[] = "ASCII"; };

using Ascii = SimpleCodec<AsciiCharset>;

template<> void Ascii::Encoder::encode_char(CodePoint cp, std::string& out);
// Latin-1 letters lose their accents (Æ becomes AE); anything else becomes '?'.
template<> void Ascii::Encoder::transliterate(CodePoint cp, std::string& out);
template<> CodePoint Ascii::Decoder::decode_char(const std::string& bytes, std::string::const_iterator& it);

} // namespace StringCodec
} // namespace Vyn
