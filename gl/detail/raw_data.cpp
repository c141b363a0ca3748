/*
 * Computes how many client bytes a pixel upload reads, from the current pixel-store settings, so
 * that raw data from a file can be rejected before it reaches the GL.
 */
#include "gl/detail/raw_data.h"

#include "gl/incompatible_data.h"
#include "gl/pixel_store.h"

namespace Vyn {
namespace GL {
namespace Detail {

std::uint64_t unpack_size(const PixelStore& store, unsigned pixel_size, unsigned width, unsigned height, unsigned depth)
{
	if(!width || !height)
		return 0;

	const std::uint64_t row_pixels = store.get_row_length() ? store.get_row_length() : width;
	const std::uint64_t alignment = store.get_alignment() ? store.get_alignment() : 1;
	// Each row is padded up to the alignment: 3 pixels of 3 bytes with alignment 4 give (9+3)/4*4
	// = 12 bytes. An alignment of 0 is treated as 1.
	const std::uint64_t row_bytes = (row_pixels*pixel_size+alignment-1)/alignment*alignment;
	// The last row is not padded: with the 12-byte rows above, a height of 2 and no skips, this is
	// 1*12 + 3*3 = 21 bytes. 64-bit arithmetic keeps large blocks from overflowing.
	std::uint64_t size = (store.get_skip_rows()+height-1ULL)*row_bytes
		+ (store.get_skip_pixels()+std::uint64_t(width))*pixel_size;
	if(depth)
	{
		const std::uint64_t image_rows = store.get_image_height() ? store.get_image_height() : height;
		// Each whole image before the last spans image_rows padded rows.
		size += (store.get_skip_images()+depth-1ULL)*image_rows*row_bytes;
	}
	return size;
}

void check_raw_data(const std::string& data, PixelFormat format, unsigned width, unsigned height, unsigned depth,
	const char* operation)
{
	// The component count serves as the pixel size because the components are one byte each.
	const std::uint64_t needed = unpack_size(*PixelStore::current(), get_component_count(format), width, height, depth);
	if(data.size()<needed)
		throw incompatible_data(operation);
}

} // namespace Detail
} // namespace GL
} // namespace Vyn
