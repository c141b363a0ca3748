// Lookup in pair tables.
#include "strings/codec/detail/pair_table.h"

namespace Vyn {
namespace StringCodec {

CodePoint lookup_pair(const CodePair* table, unsigned count, CodePoint key, PairDirection direction)
{
	// The pairs are scanned in order, and the first match on either side decides. For example,
	// with the pair (0x20AC, 0x80) in CODE_POINT_TO_BYTE, key 0x20AC gives 0x80 and key 0x80 gives
	// NO_CHARACTER.
	for(unsigned i = 0; i < count; ++i)
	{
		CodePoint from = (direction == BYTE_TO_CODE_POINT ? table[i].byte : table[i].code_point);
		CodePoint to = (direction == BYTE_TO_CODE_POINT ? table[i].code_point : table[i].byte);
		if(key == from)
			return to;
		if(key == to)
			return NO_CHARACTER;
	}
	return key;
}

} // namespace StringCodec
} // namespace Vyn
