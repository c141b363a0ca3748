// Reading until a count is complete or the stream ends.
#pragma once

#include <cstddef>

namespace Vyn::IO {
class Base;
}

namespace Vyn::Graphics::Detail {

// Reads until size bytes have arrived or a read delivers none; returns the count.
std::size_t read_fully(IO::Base& stream, void* data, std::size_t size);

} // namespace Vyn::Graphics::Detail
