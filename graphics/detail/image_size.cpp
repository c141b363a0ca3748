// Size checks before pixel buffers are allocated.
#include "graphics/detail/image_size.h"

#include "graphics/bad_image_data.h"

namespace Vyn::Graphics::Detail {

std::size_t checked_image_size(std::uint64_t stride, std::uint64_t height)
{
	// The stride is checked first, so that the product cannot wrap.
	if(stride>max_image_bytes || stride*height>max_image_bytes)
		throw bad_image_data("image too large");
	return stride*height;
}

std::unique_ptr<unsigned char[]> allocate_pixels(std::size_t size)
{
	// Not zeroed: the decoder writes every byte, and untouched pages of a large
	// buffer cost nothing when decoding stops early.
	return std::unique_ptr<unsigned char[]>(new unsigned char[size]);
}

} // namespace Vyn::Graphics::Detail
