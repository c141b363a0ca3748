// The ISO-8859-1 (Latin-1) codec: bytes are the first 256 code points.
#pragma once

#include "strings/codec/simple_codec.h"

namespace Vyn {
namespace StringCodec {

struct Iso88591Charset { static constexpr char name[] = "ISO-8859-1"; };

using Iso88591 = SimpleCodec<Iso88591Charset>;

template<> void Iso88591::Encoder::encode_char(CodePoint cp, std::string& out);
template<> void Iso88591::Encoder::transliterate(CodePoint cp, std::string& out);
template<> CodePoint Iso88591::Decoder::decode_char(const std::string& bytes, std::string::const_iterator& it);

} // namespace StringCodec
} // namespace Vyn
