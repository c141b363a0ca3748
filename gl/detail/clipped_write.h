// Writing into a block image without passing its end.
#pragma once

#include <cstddef>
#include <cstring>

namespace Vyn::GL::Detail {

// Copies size bytes to destination + offset, less whatever lies at or past space.
inline void write_clipped(char* destination, std::size_t space, std::size_t offset, const void* source, std::size_t size)
{
	if(offset>=space)
		return;
	std::memcpy(destination+offset, source, size<space-offset ? size : space-offset);
}

} // namespace Vyn::GL::Detail
