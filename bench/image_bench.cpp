// Decoding 2048 × 2048 PNG, JPEG and BMP files through the loader registry
// against libpng's stdio reading, libjpeg's stdio source, fread of the BMP and stb_image.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <jpeglib.h>
#include <png.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include "graphics/image.h"

namespace {

// Width and height of every test picture, in pixels.
constexpr int size = 2048;

// A picture with smooth gradients and some noise, so that neither format
// compresses it to nothing.
std::vector<unsigned char> make_picture()
{
	// 3 bytes per pixel, RGB, which is 12 MiB in total.
	std::vector<unsigned char> pixels(size*size*3);
	unsigned noise = 12345;
	for(int y=0; y<size; ++y)
		for(int x=0; x<size; ++x)
		{
			// A linear congruential step whose unsigned arithmetic wraps modulo 2^32; each channel
			// takes 4 bits of the state.
			noise = noise*1103515245+12345;
			unsigned char* pixel = &pixels[(y*size+x)*3];
			// The gradient plus noise of 0 to 15 can pass 255, and the store into unsigned char
			// keeps it modulo 256; at x = 2047 the gradient is 254.
			pixel[0] = x*255/size+(noise>>28);
			pixel[1] = y*255/size+(noise>>24&15);
			pixel[2] = (x+y)*127/size+(noise>>20&15);
		}
	return pixels;
}

struct Files
{
	std::string png;
	std::string jpeg;
	std::string bmp;
};

const Files& files()
{
	// The three files are written once on first use, from the same pixels, with JPEG quality 90.
	static const Files names = [] {
		std::string base = (std::filesystem::temp_directory_path()/"vyn_image_bench").string();
		Files f = { base+".png", base+".jpg", base+".bmp" };
		std::vector<unsigned char> pixels = make_picture();
		stbi_write_png(f.png.c_str(), size, size, 3, pixels.data(), size*3);
		stbi_write_jpg(f.jpeg.c_str(), size, size, 3, pixels.data(), 90);
		stbi_write_bmp(f.bmp.c_str(), size, size, 3, pixels.data());
		return f;
	}();
	return names;
}

void load_through_registry(benchmark::State& state, const std::string& name)
{
	for(auto _: state)
	{
		Vyn::Graphics::Image image;
		image.load_file(name);
		benchmark::DoNotOptimize(image.data.get());
	}
}

void load_with_stb(benchmark::State& state, const std::string& name)
{
	for(auto _: state)
	{
		int width, height, channels;
		// Requesting 0 channels keeps the file's own channel count.
		unsigned char* pixels = stbi_load(name.c_str(), &width, &height, &channels, 0);
		benchmark::DoNotOptimize(pixels);
		stbi_image_free(pixels);
	}
}

void BM_PngRegistry(benchmark::State& state) { load_through_registry(state, files().png); }
void BM_PngStb(benchmark::State& state) { load_with_stb(state, files().png); }
void BM_JpegRegistry(benchmark::State& state) { load_through_registry(state, files().jpeg); }
void BM_JpegStb(benchmark::State& state) { load_with_stb(state, files().jpeg); }
void BM_BmpRegistry(benchmark::State& state) { load_through_registry(state, files().bmp); }
void BM_BmpStb(benchmark::State& state) { load_with_stb(state, files().bmp); }

void BM_PngLibpngStdio(benchmark::State& state)
{
	for(auto _: state)
	{
		// The file is opened and closed inside the loop, as the other readers do.
		std::FILE* file = std::fopen(files().png.c_str(), "rb");
		png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
		png_infop info = png_create_info_struct(png);
		std::unique_ptr<unsigned char[]> pixels;
		// libpng jumps back here on any error, and the benchmark then aborts.
		if(setjmp(png_jmpbuf(png)))
			std::abort();
		png_init_io(png, file);
		png_read_info(png, info);
		png_uint_32 height = png_get_image_height(png, info);
		std::size_t stride = png_get_rowbytes(png, info);
		pixels.reset(new unsigned char[stride*height]);
		for(png_uint_32 i=0; i<height; ++i)
			png_read_row(png, pixels.get()+(height-1-i)*stride, nullptr);
		png_read_end(png, nullptr);
		png_destroy_read_struct(&png, &info, nullptr);
		std::fclose(file);
		benchmark::DoNotOptimize(pixels.get());
	}
}

void BM_JpegLibjpegStdio(benchmark::State& state)
{
	for(auto _: state)
	{
		std::FILE* file = std::fopen(files().jpeg.c_str(), "rb");
		jpeg_decompress_struct info;
		jpeg_error_mgr errors;
		info.err = jpeg_std_error(&errors);
		jpeg_create_decompress(&info);
		jpeg_stdio_src(&info, file);
		jpeg_read_header(&info, TRUE);
		// Asks libjpeg for RGB output, whatever the file's colour space.
		info.out_color_space = JCS_RGB;
		jpeg_start_decompress(&info);
		std::size_t stride = info.output_width*info.output_components;
		std::unique_ptr<unsigned char[]> pixels(new unsigned char[stride*info.output_height]);
		JSAMPROW rows[8];
		while(info.output_scanline<info.output_height)
		{
			// At most 8 rows are read per call; std::min trims the last group to the rows that
			// remain.
			unsigned count = std::min(8u, info.output_height-info.output_scanline);
			for(unsigned k=0; k<count; ++k)
				rows[k] = pixels.get()+(info.output_height-1-(info.output_scanline+k))*stride;
			jpeg_read_scanlines(&info, rows, count);
		}
		jpeg_finish_decompress(&info);
		jpeg_destroy_decompress(&info);
		std::fclose(file);
		benchmark::DoNotOptimize(pixels.get());
	}
}

// The floor: reading the file's bytes, with no parsing at all.
void BM_BmpFread(benchmark::State& state)
{
	// The size is read once, outside the timing, and reused for every read.
	std::size_t bytes = std::filesystem::file_size(files().bmp);
	for(auto _: state)
	{
		std::FILE* file = std::fopen(files().bmp.c_str(), "rb");
		std::unique_ptr<unsigned char[]> pixels(new unsigned char[bytes]);
		benchmark::DoNotOptimize(std::fread(pixels.get(), 1, bytes, file));
		std::fclose(file);
		benchmark::DoNotOptimize(pixels.get());
	}
}

} // namespace

BENCHMARK(BM_PngRegistry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLibpngStdio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngStb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegRegistry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegLibjpegStdio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegStb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpRegistry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpFread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpStb)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
