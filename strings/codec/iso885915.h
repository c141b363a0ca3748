// The ISO-8859-15 (Latin-9) codec: Latin-1 with eight positions changed, the euro sign among them.
#pragma once

#include "strings/codec/simple_codec.h"

namespace Vyn {
namespace StringCodec {

struct Iso885915Charset { static constexpr char name[] = "ISO-8859-15"; };

using Iso885915 = SimpleCodec<Iso885915Charset>;

template<> void Iso885915::Encoder::encode_char(CodePoint cp, std::string& out);
template<> void Iso885915::Encoder::transliterate(CodePoint cp, std::string& out);
template<> CodePoint Iso885915::Decoder::decode_char(const std::string& bytes, std::string::const_iterator& it);

} // namespace StringCodec
} // namespace Vyn
