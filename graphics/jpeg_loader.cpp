// libjpeg over our streams through a source manager of our own; its fatal
// errors jump back to the caller, which throws.
#include "graphics/jpeg_loader.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <jpeglib.h>
#include <jerror.h>
#include "graphics/bad_image_data.h"
#include "graphics/detail/image_size.h"
#include "graphics/unsupported_image_format.h"
#include "io/seekable.h"

namespace Vyn::Graphics {

namespace {

constexpr unsigned source_buffer_size = 4096;
// Rows handed to libjpeg per read call.
constexpr unsigned scanline_batch = 8;

// Names the colour spaces of valid images that libjpeg does not convert to RGB; null for the others.
const char* unconvertible_color_space(J_COLOR_SPACE space)
{
	switch(space)
	{
	case JCS_CMYK: return "CMYK";
	case JCS_YCCK: return "YCCK";
	default: return nullptr;
	}
}

} // namespace

struct JpegLoader::Private
{
	struct Source
	{
		jpeg_source_mgr manager;
		IO::Seekable* stream;
		JOCTET buffer[source_buffer_size];
	};

	jpeg_decompress_struct decompress;
	jpeg_error_mgr error_manager;
	std::jmp_buf jump;
	std::string message;
	Source source;

	static Private& of(j_common_ptr info) { return *static_cast<Private*>(info->client_data); }
	static Private& of(j_decompress_ptr info) { return *static_cast<Private*>(info->client_data); }

	[[noreturn]] void leave() { std::longjmp(jump, 1); }

	// Never returns to libjpeg.
	[[noreturn]] static void error_exit(j_common_ptr info)
	{
		char text[JMSG_LENGTH_MAX];
		info->err->format_message(info, text);
		Private& priv = of(info);
		priv.message = text;
		priv.leave();
	}

	// Warnings and trace messages are dropped.
	static void emit_message(j_common_ptr, int) { }

	static void init_source(j_decompress_ptr info)
	{
		Source& source = of(info).source;
		source.manager.next_input_byte = source.buffer;
		source.manager.bytes_in_buffer = 0;
	}

	static boolean fill_input_buffer(j_decompress_ptr info)
	{
		Private& priv = of(info);
		Source& source = priv.source;
		unsigned count = 0;
		bool failed = false;
		// A stream exception must not unwind through libjpeg; it leaves through
		// the error exit's jump with its message instead.
		try
		{
			count = source.stream->read(reinterpret_cast<char*>(source.buffer), source_buffer_size);
		}
		catch(const std::exception& error)
		{
			priv.message = error.what();
			failed = true;
		}
		if(failed)
			priv.leave();
		// libjpeg never reads past what was delivered: the end of the data is an error.
		if(!count)
			ERREXIT(info, JERR_INPUT_EOF);
		source.manager.next_input_byte = source.buffer;
		source.manager.bytes_in_buffer = count;
		return TRUE;
	}

	static void skip_input_data(j_decompress_ptr info, long count)
	{
		if(count<=0)
			return;
		Private& priv = of(info);
		jpeg_source_mgr& manager = priv.source.manager;
		if(static_cast<unsigned long>(count)<manager.bytes_in_buffer)
		{
			manager.next_input_byte += count;
			manager.bytes_in_buffer -= count;
			return;
		}
		IO::FileOffset excess = count-manager.bytes_in_buffer;
		manager.bytes_in_buffer = 0;
		bool failed = false;
		try
		{
			skip_stream(*priv.source.stream, excess);
		}
		catch(const std::exception& error)
		{
			priv.message = error.what();
			failed = true;
		}
		if(failed)
			priv.leave();
	}

	// Moves forward by count bytes, stopping at the end of the stream.
	static void skip_stream(IO::Seekable& stream, IO::FileOffset count)
	{
		IO::FileOffset here = stream.tell();
		IO::FileOffset end = stream.seek(0, IO::FROM_END);
		stream.seek(here+std::min(count, std::max<IO::FileOffset>(end-here, 0)), IO::FROM_BEGIN);
	}

	static void term_source(j_decompress_ptr) { }
};

JpegLoader::JpegLoader(IO::Seekable& stream):
	priv(std::make_unique<Private>())
{
	jpeg_decompress_struct& info = priv->decompress;
	info.err = jpeg_std_error(&priv->error_manager);
	priv->error_manager.error_exit = Private::error_exit;
	priv->error_manager.emit_message = Private::emit_message;
	info.client_data = priv.get();
	if(setjmp(priv->jump))
	{
		jpeg_destroy_decompress(&info);
		throw std::runtime_error("error creating jpeg decompressor: "+priv->message);
	}
	jpeg_create_decompress(&info);
	// libjpeg's working memory is limited too.  The coefficients of a
	// progressive image take two bytes per sample, twice the RGB output.
	info.mem->max_memory_to_use = 2*Detail::max_image_bytes;

	jpeg_source_mgr& manager = priv->source.manager;
	manager.init_source = Private::init_source;
	manager.fill_input_buffer = Private::fill_input_buffer;
	manager.skip_input_data = Private::skip_input_data;
	manager.resync_to_restart = jpeg_resync_to_restart;
	manager.term_source = Private::term_source;
	priv->source.stream = &stream;
	info.src = &manager;
}

JpegLoader::~JpegLoader()
{
	jpeg_destroy_decompress(&priv->decompress);
}

bool JpegLoader::detect(const std::string& signature)
{
	return signature.size()>=3 && signature.compare(0, 3, "\xFF\xD8\xFF")==0;
}

void JpegLoader::load(Image& image)
{
	if(setjmp(priv->jump))
		throw bad_image_data(priv->message);
	read_image(image);
}

void JpegLoader::read_image(Image& image)
{
	jpeg_decompress_struct& info = priv->decompress;
	jpeg_read_header(&info, TRUE);
	if(const char* space = unconvertible_color_space(info.jpeg_color_space))
		throw unsupported_image_format(std::string(space)+" color space not supported");
	info.out_color_space = JCS_RGB;
	// The output size is known before decompression starts, which for a
	// progressive image reads the whole file.
	jpeg_calc_output_dimensions(&info);
	std::size_t size = Detail::checked_image_size(
		static_cast<std::uint64_t>(info.output_width)*info.output_components, info.output_height);
	jpeg_start_decompress(&info);

	image.format = RGB;
	image.width = info.output_width;
	image.height = info.output_height;
	image.stride = info.output_width*info.output_components;
	image.data = Detail::allocate_pixels(size);

	// The first scanline of the file is the top row of the picture: the last image row.
	JSAMPROW rows[scanline_batch];
	while(info.output_scanline<info.output_height)
	{
		unsigned count = std::min(scanline_batch, info.output_height-info.output_scanline);
		for(unsigned k=0; k<count; ++k)
			rows[k] = image.data.get()+std::size_t(image.height-1-(info.output_scanline+k))*image.stride;
		jpeg_read_scanlines(&info, rows, count);
	}
	jpeg_finish_decompress(&info);
}

} // namespace Vyn::Graphics
