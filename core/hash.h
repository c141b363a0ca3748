// FNV-1a hashes of byte ranges, folded to a chosen number of bits.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Vyn {

/* The 32-bit FNV-1a hash of size bytes at data.  Below 32 bits the high part
is XOR-folded onto the low bits.  Throws std::invalid_argument "hash32" when
bits is 0 or above 32. */
std::uint32_t hash32(const void *data, std::size_t size, unsigned bits);

/* The same with 64-bit state; bits must be 1 to 64, else
std::invalid_argument "hash64". */
unsigned long long hash64(const void *data, std::size_t size, unsigned bits);

} // namespace Vyn
