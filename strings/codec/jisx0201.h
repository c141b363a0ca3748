// The JIS X 0201 codec: Roman letters with yen sign and overline, and half-width katakana.
#pragma once

#include "strings/codec/simple_codec.h"

namespace Vyn {
namespace StringCodec {

struct JisX0201Charset { static constexpr char name[] = "JIS X 0201"; };

using JisX0201 = SimpleCodec<JisX0201Charset>;

template<> void JisX0201::Encoder::encode_char(CodePoint cp, std::string& out);
template<> void JisX0201::Encoder::transliterate(CodePoint cp, std::string& out);
template<> CodePoint JisX0201::Decoder::decode_char(const std::string& bytes, std::string::const_iterator& it);

} // namespace StringCodec
} // namespace Vyn
