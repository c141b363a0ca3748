// Test helpers: what the GL holds for textures, read and changed with raw GL
// calls behind the binding records' back, which are left as they were.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gl/extensions.h"
#include "gl/tex_unit.h"
#include "gl/texture.h"
#include "graphics/image.h"

#if defined(__SANITIZE_ADDRESS__)
#define VYN_TEST_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VYN_TEST_LEAK_CHECK 1
#endif
#endif
#ifdef VYN_TEST_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace Vyn::Test {

/* Mesa's first mipmap generation fills caches held by the driver's static
data; when the driver is unloaded at exit they read as leaked from a module
that no suppression can name. Allocations made in this scope are not leak-checked. */
class DriverCacheScope
{
public:
#ifdef VYN_TEST_LEAK_CHECK
	DriverCacheScope() { __lsan_disable(); }
	~DriverCacheScope() { __lsan_enable(); }
#else
	DriverCacheScope() = default;
#endif
	DriverCacheScope(const DriverCacheScope&) = delete;
	DriverCacheScope& operator=(const DriverCacheScope&) = delete;
};

inline unsigned binding_query(unsigned target)
{
	switch(target)
	{
	case GL_TEXTURE_1D: return GL_TEXTURE_BINDING_1D;
	case GL_TEXTURE_3D: return GL_TEXTURE_BINDING_3D;
	case GL_TEXTURE_CUBE_MAP: return GL_TEXTURE_BINDING_CUBE_MAP;
	case GL_TEXTURE_2D_ARRAY: return GL_TEXTURE_BINDING_2D_ARRAY;
	default: return GL_TEXTURE_BINDING_2D;
	}
}

// The name the GL has bound to the target on the unit (made active through the records).
inline unsigned raw_binding(unsigned unit, unsigned target)
{
	GL::TexUnit::get_unit(unit).bind();
	int name = 0;
	glGetIntegerv(binding_query(target), &name);
	return name;
}

// Runs f with the texture bound on unit 0, then binds back what the GL had there.
template<typename F>
void with_raw_binding(const GL::Texture& texture, F f)
{
	const unsigned target = texture.get_target();
	const unsigned previous = raw_binding(0, target);
	glBindTexture(target, texture.get_id());
	f(target);
	glBindTexture(target, previous);
}

inline int raw_parameter(const GL::Texture& texture, unsigned name)
{
	int value = 0;
	with_raw_binding(texture, [&](unsigned target) { glGetTexParameteriv(target, name, &value); });
	return value;
}

inline std::vector<int> raw_parameters(const GL::Texture& texture, unsigned name, unsigned count)
{
	std::vector<int> values(count);
	with_raw_binding(texture, [&](unsigned target) { glGetTexParameteriv(target, name, values.data()); });
	return values;
}

inline void set_raw_parameter(const GL::Texture& texture, unsigned name, int value)
{
	with_raw_binding(texture, [&](unsigned target) { glTexParameteri(target, name, value); });
}

// The bytes of a level (or of a cube face's level) in a transfer format, rows
// packed without padding.
inline std::vector<unsigned char> read_level(const GL::Texture& texture, unsigned level, unsigned format,
	std::size_t size, unsigned face = 0)
{
	std::vector<unsigned char> bytes(size);
	with_raw_binding(texture, [&](unsigned target) {
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		glGetTexImage(face ? face : target, level, format, GL_UNSIGNED_BYTE, bytes.data());
		glPixelStorei(GL_PACK_ALIGNMENT, 4);
	});
	return bytes;
}

inline int level_width(const GL::Texture& texture, unsigned level, unsigned face = 0)
{
	int width = 0;
	with_raw_binding(texture, [&](unsigned target) {
		glGetTexLevelParameteriv(face ? face : target, level, GL_TEXTURE_WIDTH, &width);
	});
	return width;
}

// Bytes 0, 1, 2, ... wrapping at 256.
inline std::vector<unsigned char> counting_bytes(std::size_t size, unsigned first = 0)
{
	std::vector<unsigned char> bytes(size);
	for(std::size_t i = 0; i<size; ++i)
		bytes[i] = static_cast<unsigned char>(first+i);
	return bytes;
}

// An image whose rows are padded to stride bytes, filled with counting bytes
// (padding included).
inline Graphics::Image counting_image(Graphics::PixelFormat format, unsigned width, unsigned height,
	unsigned stride, unsigned first = 0)
{
	Graphics::Image image;
	image.format = format;
	image.width = width;
	image.height = height;
	image.stride = stride;
	image.data.reset(new unsigned char[std::size_t(stride)*height]);
	const std::vector<unsigned char> bytes = counting_bytes(std::size_t(stride)*height, first);
	std::copy(bytes.begin(), bytes.end(), image.data.get());
	return image;
}

// The image's pixel bytes without the row padding, rows in memory order.
inline std::vector<unsigned char> packed_rows(const Graphics::Image& image, unsigned pixel_size, unsigned first_row,
	unsigned rows)
{
	std::vector<unsigned char> bytes;
	for(unsigned y = first_row; y<first_row+rows; ++y)
	{
		const unsigned char* row = image.data.get()+std::size_t(y)*image.stride;
		bytes.insert(bytes.end(), row, row+image.width*pixel_size);
	}
	return bytes;
}

// A 24-bit BMP file of the image (an RGB image, written as blue, green, red).
inline std::string bmp_file(const Graphics::Image& image)
{
	const unsigned row_bytes = (image.width*3+3)/4*4;
	const unsigned data_size = row_bytes*image.height;
	std::string bytes = "BM";
	auto put32 = [&](std::uint32_t v) { for(unsigned i = 0; i<4; ++i) bytes += char(v>>(8*i)); };
	auto put16 = [&](std::uint16_t v) { bytes += char(v); bytes += char(v>>8); };
	put32(54+data_size);
	put32(0);
	put32(54);
	put32(40);
	put32(image.width);
	put32(image.height);
	put16(1);
	put16(24);
	for(unsigned i = 0; i<6; ++i)
		put32(i==1 ? data_size : 0);
	for(unsigned y = 0; y<image.height; ++y)
	{
		const unsigned char* row = image.data.get()+std::size_t(y)*image.stride;
		for(unsigned x = 0; x<image.width; ++x)
			for(unsigned c = 3; c-->0; )
				bytes += char(row[x*3+c]);
		bytes.append(row_bytes-image.width*3, '\0');
	}
	return bytes;
}

} // namespace Vyn::Test
