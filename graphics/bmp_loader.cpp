// Parsing the file and DIB headers and copying the pixel rows.
#include "graphics/bmp_loader.h"

#include <algorithm>
#include <stdexcept>
#include "graphics/bad_image_data.h"
#include "graphics/detail/image_size.h"
#include "io/read_fully.h"
#include "graphics/unsupported_image_format.h"

namespace Vyn::Graphics {

namespace {

constexpr unsigned file_header_size = 14;
// Where the pixel-data offset sits in the file header.
constexpr unsigned data_offset_position = 10;
// The first three fields of the DIB header: its size, the width and the height.
constexpr unsigned dib_size_fields = 12;
// The 40-byte information header; older core headers are refused.
constexpr unsigned min_dib_header_size = 40;
// The fifth version; bytes of longer headers are skipped with the gap.
constexpr unsigned max_dib_header_size = 124;

std::uint16_t get_u16(const unsigned char* bytes)
{
	return bytes[0]|bytes[1]<<8;
}

std::uint32_t get_u32(const unsigned char* bytes)
{
	return bytes[0]|bytes[1]<<8|bytes[2]<<16|static_cast<std::uint32_t>(bytes[3])<<24;
}

PixelFormat format_for_bits(unsigned bits)
{
	switch(bits)
	{
	case 8: return COLOR_INDEX;
	case 24: return BGR;
	case 32: return BGRX;
	default: throw unsupported_image_format("bits per pixel value not supported");
	}
}

} // namespace

BmpLoader::BmpLoader(IO::Seekable& s, unsigned consumed):
	stream(s),
	sig_bytes(consumed)
{
	if(sig_bytes>data_offset_position)
		throw std::invalid_argument("BmpLoader::BmpLoader");
}

bool BmpLoader::detect(const std::string& signature)
{
	return signature.size()>=2 && signature[0]=='B' && signature[1]=='M';
}

void BmpLoader::load(Image& image)
{
	unsigned char file_header[file_header_size];
	read_exact(file_header+sig_bytes, file_header_size-sig_bytes);
	if(!sig_bytes && (file_header[0]!='B' || file_header[1]!='M'))
		throw bad_image_data("bitmap header mismatch");
	std::uint32_t data_offset = get_u32(file_header+data_offset_position);

	unsigned char dib[max_dib_header_size];
	read_exact(dib, dib_size_fields);
	std::uint32_t header_size = get_u32(dib);
	if(header_size>max_dib_header_size)
		header_size = max_dib_header_size;
	else if(header_size<min_dib_header_size)
		throw bad_image_data("DIB header too short (very old bmp file?)");
	read_exact(dib+dib_size_fields, header_size-dib_size_fields);

	std::int32_t width = static_cast<std::int32_t>(get_u32(dib+4));
	std::int32_t height = static_cast<std::int32_t>(get_u32(dib+8));
	// Neither a negative width nor the height INT32_MIN has a size.
	if(width<0 || height==INT32_MIN)
		throw bad_image_data("invalid image size");
	bool top_down = height<0;
	image.width = width;
	image.height = top_down ? -height : height;

	if(get_u16(dib+12)!=1)
		throw bad_image_data("color_planes!=1");
	if(get_u32(dib+16)!=0)
		throw unsupported_image_format("compression not supported");
	unsigned bits = get_u16(dib+14);
	std::uint64_t stride = (static_cast<std::uint64_t>(image.width)*bits+31)/32*4;
	PixelFormat format = format_for_bits(bits);
	std::size_t size = Detail::checked_image_size(stride, image.height);
	image.stride = stride;
	image.format = format;

	// A data offset inside the headers wraps the gap around to a count that
	// runs into the end of the stream.
	skip(data_offset-file_header_size-header_size);

	image.data = Detail::allocate_pixels(size);
	// Rows stored bottom-up are in image order already and come in one read;
	// so do rows of no bytes, however many the header claims.
	if(!top_down || !image.stride)
		read_exact(image.data.get(), size);
	else
		for(unsigned i=0; i<image.height; ++i)
			read_exact(image.data.get()+std::size_t(image.height-1-i)*image.stride, image.stride);
}

void BmpLoader::read_exact(void* data, std::size_t count)
{
	if(IO::read_fully(stream, data, count)<count)
		throw bad_image_data("premature end of file");
}

void BmpLoader::skip(std::uint32_t count)
{
	char scratch[1024];
	while(count)
	{
		std::uint32_t chunk = std::min<std::uint32_t>(count, sizeof(scratch));
		read_exact(scratch, chunk);
		count -= chunk;
	}
}

} // namespace Vyn::Graphics
