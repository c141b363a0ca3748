// A decoded picture: pixel layout, size and rows stored from the bottom row upwards.
#pragma once

#include <memory>
#include <string>

namespace Vyn::IO {
class Seekable;
}

namespace Vyn::Graphics {

class ImageLoader;

// Every component is one unsigned byte.
enum PixelFormat
{
	COLOR_INDEX = 0,
	LUMINANCE = 1,
	LUMINANCE_ALPHA = 2,
	RGB = 3,
	RGBA = 4,
	RGBX = 5,
	BGR = 6,
	BGRA = 7,
	BGRX = 8
};

// Row 0 of data is the bottom row of the picture, as OpenGL expects texture rows.
struct Image
{
	PixelFormat format = RGB;
	unsigned width = 0;
	unsigned height = 0;
	// Bytes from one row to the next; more than width × pixel size when rows are padded.
	unsigned stride = 0;
	// stride × height bytes, or null.
	std::unique_ptr<unsigned char[]> data;

	Image() = default;
	// Duplicates the pixel buffer; throws bad_image_data when stride × height
	// exceeds the image size limit.
	Image(const Image& other);
	Image(Image&&) = default;
	Image& operator=(const Image& other);
	Image& operator=(Image&&) = default;

	// Decode through a loader chosen by the leading bytes (ImageLoader::open_io,
	// ImageLoader::open_file) and throw what those and the loader throw; the
	// image may be partly filled after a decoding error.  The stream stays
	// where decoding left it.
	void load_io(IO::Seekable& stream);
	void load_file(const std::string& name);
	void load(ImageLoader& loader);
};

} // namespace Vyn::Graphics
