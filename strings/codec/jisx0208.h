// The JIS X 0208 codec: two bytes per character, each a ku-ten part plus 0x20.
#pragma once

#include "strings/codec/simple_codec.h"

namespace Vyn {
namespace StringCodec {

// A JIS X 0208 position, row (ku) and cell (ten) in 1-94; a zero part means no position.
struct KuTen
{
	unsigned short ku = 0;
	unsigned short ten = 0;

	explicit operator bool() const { return ku && ten; }
};

struct JisX0208Charset { static constexpr char name[] = "JIS X 0208"; };

using JisX0208 = SimpleCodec<JisX0208Charset>;

template<> void JisX0208::Encoder::encode_char(CodePoint cp, std::string& out);
// Writes the full-width question mark.
template<> void JisX0208::Encoder::transliterate(CodePoint cp, std::string& out);
template<> CodePoint JisX0208::Decoder::decode_char(const std::string& bytes, std::string::const_iterator& it);

// The cell's code point, 0 for an unassigned cell, NO_CHARACTER outside 1-94.
CodePoint kuten_to_unicode(const KuTen& kt);

// The position of the code point; a false KuTen when it has none.
KuTen unicode_to_kuten(CodePoint cp);

} // namespace StringCodec
} // namespace Vyn
