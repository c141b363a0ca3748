// Copying images and loading them through the loader registry.
#include "graphics/image.h"

#include <cstring>
#include "graphics/detail/image_size.h"
#include "graphics/image_loader.h"

namespace Vyn::Graphics {

namespace {

std::unique_ptr<unsigned char[]> copy_pixels(const Image& image)
{
	// An image without pixels copies as a null buffer; its format and sizes are still copied.
	if(!image.data)
		return nullptr;
	// Throws bad_image_data before allocating when stride × height passes the image limit; stride
	// 12 and height 4 copy 48 bytes.
	std::size_t size = Detail::checked_image_size(image.stride, image.height);
	std::unique_ptr<unsigned char[]> copy = Detail::allocate_pixels(size);
	std::memcpy(copy.get(), image.data.get(), size);
	return copy;
}

} // namespace

Image::Image(const Image& other):
	format(other.format),
	width(other.width),
	height(other.height),
	stride(other.stride),
	data(copy_pixels(other))
{ }

Image& Image::operator=(const Image& other)
{
	if(&other==this)
		return *this;
	// The old buffer goes first, so a failing copy leaves null pixels with the old format and
	// sizes.
	data.reset();
	data = copy_pixels(other);
	format = other.format;
	width = other.width;
	height = other.height;
	stride = other.stride;
	return *this;
}

void Image::load_io(IO::Seekable& stream)
{
	// The loader lives only for this decode and is destroyed, with any file it owns, on return or
	// throw.
	std::unique_ptr<ImageLoader> loader(ImageLoader::open_io(stream));
	load(*loader);
}

void Image::load_file(const std::string& name)
{
	std::unique_ptr<ImageLoader> loader(ImageLoader::open_file(name));
	load(*loader);
}

void Image::load(ImageLoader& loader)
{
	loader.load(*this);
}

} // namespace Vyn::Graphics
