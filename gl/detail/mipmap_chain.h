// Level counts and level bit masks of texture storage.
#pragma once

namespace Vyn {
namespace GL {
namespace Detail {

// floor(log2 size) + 1: 1 for size 1, 2 for 2 and 3, 32 at most; 0 for size 0.
unsigned chain_length(unsigned size);

// The level's bit in an allocation mask; 0 for a level a 32-bit mask cannot hold.
inline unsigned level_bit(unsigned level)
{
	return level<32 ? 1u<<level : 0u;
}

// The bits of levels 0 .. levels − 1; all 32 bits for 32 levels.
inline unsigned level_mask(unsigned levels)
{
	return levels<32 ? (1u<<levels)-1u : ~0u;
}

// The size shifted right by the level; 0 beyond 31.
inline unsigned level_size(unsigned size, unsigned level)
{
	return level<32 ? size>>level : 0u;
}

} // namespace Detail
} // namespace GL
} // namespace Vyn
