// Which code points the Unicode encoders can carry.
#pragma once

#include "strings/codec/codec.h"

namespace Vyn {
namespace StringCodec {

// False for surrogates, values above U+10FFFF and the last two code points of every plane.
inline bool is_encodable_unicode(CodePoint cp)
{
	return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF) && (cp & 0xFFFE) != 0xFFFE;
}

} // namespace StringCodec
} // namespace Vyn
