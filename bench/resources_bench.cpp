// On a context of Mesa's software renderer behind a private Xvfb: a 1024 ×
// 1024 RGB PNG made into a mipmapped texture by the GL resource collection
// against libpng decoding from memory, glTexImage2D and glGenerateMipmap.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <png.h>
#include <stb_image_write.h>

#include "datafile/builtin_source.h"
#include "gl/extensions.h"
#include "gl/resources.h"
#include "gl/texture_2d.h"
#include "tests/support/gl_session.h"
#include "bench/gl_bench_main.h"

namespace {

namespace GL = Vyn::GL;

// A 1024 × 1024 RGB image is 3,145,728 raw bytes before PNG compression.
constexpr int size = 1024;

// Smooth gradients with some noise, so that the file does not compress to nothing.
const std::string& png_file()
{
	// The static lambda runs once, on the first call, so both benchmarks decode the same bytes.
	static const std::string file = [] {
		std::vector<unsigned char> pixels(size*size*3);
		unsigned noise = 12345;
		for(int y = 0; y<size; ++y)
			for(int x = 0; x<size; ++x)
			{
				// This linear congruential step gives fresh noise per pixel. pixel[0] adds the top
				// four bits (0 to 15) to the x gradient, and the other channels take four-bit
				// fields from lower down.
				noise = noise*1103515245+12345;
				unsigned char* pixel = &pixels[(y*size+x)*3];
				pixel[0] = x*255/size+(noise>>28);
				pixel[1] = y*255/size+(noise>>24&15);
				pixel[2] = (x+y)*127/size+(noise>>20&15);
			}
		std::string bytes;
		// The writer calls this lambda with chunks of the PNG, each appended to bytes. The last
		// argument is the row stride, size*3 = 3072 bytes.
		stbi_write_png_to_func([](void* out, void* data, int length) {
			static_cast<std::string*>(out)->append(static_cast<const char*>(data), length);
		}, &bytes, size, size, 3, pixels.data(), size*3);
		return bytes;
	}();
	return file;
}

void collection_png_texture(benchmark::State& state)
{
	Vyn::DataFile::BuiltinSource source;
	// The source points into the static string from png_file, which lives for the whole program.
	source.add_object("bench.png", png_file().data(), png_file().size());
	for(auto _: state)
	{
		// A new Resources each iteration means the texture is loaded from the PNG every time.
		// glFinish waits for the GL work to end before the iteration closes.
		GL::Resources resources;
		resources.add_source(source);
		benchmark::DoNotOptimize(resources.get<GL::Texture2D>("bench.png").get_id());
		glFinish();
	}
}
BENCHMARK(collection_png_texture)->Unit(benchmark::kMillisecond);

struct MemoryReader
{
	const std::string& bytes;
	std::size_t position = 0;
};

// libpng calls this for every read. A read past the end calls png_error, which jumps back to the
// setjmp in decode_with_libpng.
void read_memory(png_structp png, png_bytep out, png_size_t length)
{
	auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
	if(reader->position+length>reader->bytes.size())
		png_error(png, "truncated");
	std::memcpy(out, reader->bytes.data()+reader->position, length);
	reader->position += length;
}

// Rows bottom-up, as the GL wants them.
std::vector<unsigned char> decode_with_libpng(const std::string& bytes)
{
	MemoryReader reader = { bytes };
	png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	png_infop info = png_create_info_struct(png);
	std::vector<unsigned char> pixels;
	// After a libpng error control returns here with a nonzero value, and the function returns
	// pixels as it stands then.
	if(setjmp(png_jmpbuf(png)))
	{
		png_destroy_read_struct(&png, &info, nullptr);
		return pixels;
	}
	png_set_read_fn(png, &reader, read_memory);
	png_read_info(png, info);
	const png_uint_32 height = png_get_image_height(png, info);
	const std::size_t stride = png_get_rowbytes(png, info);
	// For this file the stride is 1024*3 = 3072 bytes, so pixels holds 3072*1024 bytes.
	pixels.resize(height*stride);
	for(png_uint_32 i = 0; i<height; ++i)
		png_read_row(png, pixels.data()+(height-1-i)*stride, nullptr);
	png_read_end(png, nullptr);
	png_destroy_read_struct(&png, &info, nullptr);
	return pixels;
}

void libpng_tex_image_mipmap(benchmark::State& state)
{
	for(auto _: state)
	{
		const std::vector<unsigned char> pixels = decode_with_libpng(png_file());
		unsigned id = 0;
		glGenTextures(1, &id);
		glBindTexture(GL_TEXTURE_2D, id);
		// Rows are packed with no padding, and unpack alignment 1 matches that.
		glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, size, size, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
		GL::glGenerateMipmap(GL_TEXTURE_2D);
		glFinish();
		glBindTexture(GL_TEXTURE_2D, 0);
		// The texture is deleted each iteration, so the next one starts from no texture, as the
		// collection side does.
		glDeleteTextures(1, &id);
	}
}
BENCHMARK(libpng_tex_image_mipmap)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
	// If start_gl_benchmarks fails, the program exits with status 1 before anything is registered
	// to run.
	if(!Vyn::Bench::start_gl_benchmarks(argc, argv))
		return 1;
	// Loads glGenerateMipmap for the peer.
	if(!GL::EXT_framebuffer_object)
	{
		std::fprintf(stderr, "no framebuffer objects\n");
		return 1;
	}
	return Vyn::Bench::run_benchmarks();
}
