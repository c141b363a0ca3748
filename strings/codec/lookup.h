// Making a codec from a character-set name, or guessing one from raw bytes.
#pragma once

#include <string>
#include "strings/codec/codec.h"

namespace Vyn {
namespace StringCodec {

/* A new codec for a name such as "UTF-8", "latin1" or "utf16le:ignore";
letters are matched without regard to case and other punctuation is ignored.
The optional text after ':' is the error mode, "throw", "ignore", "trans" or
"transliterate" (ERRORS_THROW without one).  Throws std::invalid_argument for
an unknown name or mode.  The caller owns the codec. */
Codec* create_codec(const std::string& name);

// A new codec guessed from the bytes: ASCII, UTF-8, ISO-8859-1 or Windows-1252.
// The caller owns the codec.
Codec* detect_codec(const std::string& bytes);

} // namespace StringCodec
} // namespace Vyn
