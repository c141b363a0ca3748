// FNV-1a hashes of byte ranges, folded to a chosen number of bits.
#include "core/hash.h"

#include <stdexcept>

namespace Vyn {

namespace {

// Each byte is XORed in and then multiplied by the prime; unsigned arithmetic wraps modulo the
// width of H.
template<typename H>
H fnv1a(const void *data, std::size_t size, H offset_basis, H prime)
{
	const unsigned char *bytes = static_cast<const unsigned char *>(data);
	H h = offset_basis;
	for(std::size_t i=0; i<size; ++i)
	{
		h ^= bytes[i];
		h *= prime;
	}
	return h;
}

template<typename H>
H fold(H h, unsigned bits)
{
	// A full-width request returns the hash as is, since shifting by the whole width would be
	// undefined.
	if(bits==sizeof(H)*8)
		return h;
	// Example with 16 bits of a 32-bit hash: (h ^ (h>>16)) & 0xFFFF.
	return (h^(h>>bits))&((H(1)<<bits)-1);
}

}

std::uint32_t hash32(const void *data, std::size_t size, unsigned bits)
{
	if(bits==0 || bits>32)
		throw std::invalid_argument("hash32");
	return fold(fnv1a<std::uint32_t>(data, size, 0x811C9DC5u, 0x01000193u), bits);
}

unsigned long long hash64(const void *data, std::size_t size, unsigned bits)
{
	if(bits==0 || bits>64)
		throw std::invalid_argument("hash64");
	return fold(fnv1a<unsigned long long>(data, size, 0xCBF29CE484222325ull, 0x100000001B3ull), bits);
}

} // namespace Vyn
