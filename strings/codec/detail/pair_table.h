// Pair tables: (code point, byte) pairs that override the identity mapping of a single-byte set.
#pragma once

#include "strings/codec/codec.h"

namespace Vyn {
namespace StringCodec {

struct CodePair
{
	CodePoint code_point;
	unsigned char byte;
};

enum PairDirection
{
	BYTE_TO_CODE_POINT,
	CODE_POINT_TO_BYTE
};

/* Searches the pairs in order on the side given by direction.  A key found on
that side gives the other side of its pair; a key found on the other side (a
value the table displaced) gives NO_CHARACTER; any other key gives itself. */
CodePoint lookup_pair(const CodePair* table, unsigned count, CodePoint key, PairDirection direction);

} // namespace StringCodec
} // namespace Vyn
