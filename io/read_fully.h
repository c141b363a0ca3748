// Reading until a count is complete or the stream ends.
#pragma once

#include <cstddef>

namespace Vyn::IO {

class Base;

// Reads until size bytes have arrived or a read delivers none; returns the count.
std::size_t read_fully(Base& stream, void* data, std::size_t size);

} // namespace Vyn::IO
