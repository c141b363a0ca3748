// The size check of raw pixel bytes from data files.
#pragma once

#include <cstdint>
#include <string>

#include "gl/pixel_format.h"

namespace Vyn {
namespace GL {

class PixelStore;

namespace Detail {

/* Bytes the GL reads from client memory for a block of width × height pixels
of pixel_size bytes in one-byte components under the pixel store: rows of the
row length (else the width) padded to the alignment, skipped pixels and rows,
and for depth 1 and above a 3-D block, with image height and skipped images.
Depth 0 is a 1-D or 2-D upload. */
std::uint64_t unpack_size(const PixelStore& store, unsigned pixel_size, unsigned width, unsigned height, unsigned depth);

/* Throws incompatible_data with the operation's name when the bytes are fewer
than unpack_size under the current pixel store for a block in the format. */
void check_raw_data(const std::string& data, PixelFormat format, unsigned width, unsigned height, unsigned depth,
	const char* operation);

} // namespace Detail
} // namespace GL
} // namespace Vyn
