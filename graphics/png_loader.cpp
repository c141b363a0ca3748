// libpng over our streams: its errors jump back to load, which throws.
#include "graphics/png_loader.h"

#include <csetjmp>
#include <stdexcept>
#include <vector>
#include <png.h>
#include "graphics/bad_image_data.h"
#include "graphics/detail/image_size.h"
#include "io/read_fully.h"
#include "graphics/unsupported_image_format.h"
#include "io/seekable.h"

namespace Vyn::Graphics {

struct PngLoader::Private
{
	std::string message;
	png_structp png = nullptr;
	png_infop info = nullptr;
	// Row pointers of an interlaced image.  They live here rather than in a
	// frame that an error jumps over.
	std::vector<png_bytep> rows;

	// Stores the message and jumps back to load; never returns to libpng.
	[[noreturn]] static void error_function(png_structp png, png_const_charp message)
	{
		std::string& stored = static_cast<Private*>(png_get_error_ptr(png))->message;
		if(message!=stored.c_str())
			stored = message;
		png_longjmp(png, 1);
	}

	static void read_function(png_structp png, png_bytep data, std::size_t length)
	{
		IO::Seekable& stream = *static_cast<IO::Seekable*>(png_get_io_ptr(png));
		std::string& message = static_cast<Private*>(png_get_error_ptr(png))->message;
		std::size_t count = 0;
		bool failed = false;
		// A stream exception must not unwind through libpng; it leaves through
		// libpng's error path with its message instead.
		try
		{
			count = IO::read_fully(stream, data, length);
		}
		catch(const std::exception& error)
		{
			message = error.what();
			failed = true;
		}
		if(failed)
			png_error(png, message.c_str());
		if(count<length)
			png_error(png, "premature end of file");
	}
};

PngLoader::PngLoader(IO::Seekable& stream, unsigned sig_bytes):
	priv(std::make_unique<Private>())
{
	if(sig_bytes>8)
		throw std::invalid_argument("PngLoader::PngLoader");
	priv->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, priv.get(), Private::error_function, nullptr);
	if(!priv->png)
		throw std::runtime_error("png_create_read_struct");
	priv->info = png_create_info_struct(priv->png);
	if(!priv->info)
	{
		png_destroy_read_struct(&priv->png, nullptr, nullptr);
		throw std::runtime_error("png_create_info_struct");
	}
	png_set_read_fn(priv->png, &stream, Private::read_function);
	png_set_sig_bytes(priv->png, sig_bytes);
}

PngLoader::~PngLoader()
{
	png_destroy_read_struct(&priv->png, &priv->info, nullptr);
}

bool PngLoader::detect(const std::string& signature)
{
	return !png_sig_cmp(reinterpret_cast<png_const_bytep>(signature.data()), 0, signature.size());
}

void PngLoader::load(Image& image)
{
	if(setjmp(png_jmpbuf(priv->png)))
		throw bad_image_data(priv->message);
	read_image(image);
}

void PngLoader::read_image(Image& image)
{
	png_structp png = priv->png;
	png_infop info = priv->info;
	png_read_info(png, info);

	png_uint_32 width;
	png_uint_32 height;
	int depth;
	int color_type;
	int interlace;
	png_get_IHDR(png, info, &width, &height, &depth, &color_type, &interlace, nullptr, nullptr);
	unsigned channels = png_get_channels(png, info);
	if(depth!=8)
		throw unsupported_image_format("depth!=8");

	std::size_t size = Detail::checked_image_size(static_cast<std::uint64_t>(width)*channels, height);
	image.width = width;
	image.height = height;
	image.stride = width*channels;

	switch(color_type)
	{
	case PNG_COLOR_TYPE_GRAY: image.format = LUMINANCE; break;
	case PNG_COLOR_TYPE_RGB: image.format = (channels==4 ? RGBX : RGB); break;
	case PNG_COLOR_TYPE_PALETTE: image.format = COLOR_INDEX; break;
	case PNG_COLOR_TYPE_GRAY_ALPHA: image.format = LUMINANCE_ALPHA; break;
	case PNG_COLOR_TYPE_RGB_ALPHA: image.format = RGBA; break;
	default: throw unsupported_image_format("unknown color type");
	}

	image.data = Detail::allocate_pixels(size);
	// The first row of the file is the top row of the picture: the last image row.
	if(interlace==PNG_INTERLACE_ADAM7)
	{
		int passes = png_set_interlace_handling(png);
		priv->rows.resize(height);
		for(png_uint_32 k=0; k<height; ++k)
			priv->rows[k] = image.data.get()+std::size_t(height-1-k)*image.stride;
		for(int pass=0; pass<passes; ++pass)
			png_read_rows(png, priv->rows.data(), nullptr, height);
		priv->rows.clear();
	}
	else
	{
		for(png_uint_32 i=0; i<height; ++i)
			png_read_row(png, image.data.get()+std::size_t(height-1-i)*image.stride, nullptr);
	}
	png_read_end(png, nullptr);
}

} // namespace Vyn::Graphics
