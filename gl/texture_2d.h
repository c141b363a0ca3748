// Two-dimensional textures, the one kind a resource manager can load in steps
// and unload.
#pragma once

#include <cstdint>
#include <string>

#include "gl/buffer.h"
#include "gl/texture.h"

namespace Vyn {
namespace GL {

/* Storage (format, size, level count) is defined once; levels get GL storage
when first uploaded or allocated, all at once where immutable storage
(GL_ARB_texture_storage) exists. Checks come before any GL call: uploads and
allocation without storage throw invalid_operation with the operation's name
("Texture2D::image"). */
class Texture2D: public Texture
{
public:
	// The stepwise loader a resource manager runs (load).
	class AsyncLoader;
	// The common keywords and "raw_data", "storage".
	class Loader;

private:
	unsigned width = 0;
	unsigned height = 0;
	unsigned levels = 0;
	// Bit n: level n has GL storage.
	unsigned allocated = 0;

public:
	// With a manager the texture has no GL object until the manager loads it.
	explicit Texture2D(ResourceManager* manager = nullptr);
	~Texture2D() override;

	/* levels 0 is the full chain, more than the chain is the chain. Throws
	invalid_operation "Texture2D::storage" when storage exists,
	std::invalid_argument with the same text for a zero size, and the errors
	of the format's extension check. */
	void storage(PixelFormat format, unsigned width, unsigned height, unsigned levels);
	// std::invalid_argument "Texture2D::allocate" for a level not below the level count.
	void allocate(unsigned level);
	// A whole level from data in the format, or without contents for null.
	void image(unsigned level, PixelFormat format, DataType type, const void* data);
	void sub_image(unsigned level, int x, int y, unsigned width, unsigned height, PixelFormat format, DataType type,
		const void* data);
	void image(const Graphics::Image& image, bool srgb) override;
	/* Level 0 from the image, under its own pixel store. Without storage the
	image defines it: one level, or mipmap_levels under a mipmapping filter.
	Storage of another size throws incompatible_data "Texture2D::image". With
	from_buffer the pixels come from the bound pixel unpack buffer. */
	void image(const Graphics::Image& image, bool srgb, bool from_buffer);

	unsigned get_width() const { return width; }
	unsigned get_height() const { return height; }
	// The full chain of the texture's size; 0 without storage.
	unsigned get_n_levels() const;
	// Both dimensions shifted; one that became 0 while the other did not is 1.
	void get_level_size(unsigned level, unsigned& level_width, unsigned& level_height) const;

	Resource::AsyncLoader* load(IO::Seekable& stream, const ImageSettings* settings) override;
	// Bytes of level 0; 0 without GL object.
	std::uint64_t get_data_size() const override;
	// Deletes the GL object; size and format stay, every parameter waits to be
	// sent again.
	void unload() override;
};

/* Loads the texture's level 0 from a stream in four steps: decoding (loading
thread), a mapped pixel unpack buffer (GL thread), copying the pixels into it
(loading thread) and the upload from the buffer (GL thread). The steps throw
what decoding, the buffer and the upload throw; a buffer the GL cannot map
throws std::runtime_error "pixel buffer not mapped". */
class Texture2D::AsyncLoader: public Resource::AsyncLoader
{
private:
	Texture2D& texture;
	IO::Seekable& stream;
	bool srgb;
	Buffer pixel_buffer;
	void* mapped = nullptr;
	Graphics::Image image;
	// The step run next; odd steps need the GL thread.
	unsigned phase = 0;

public:
	// srgb is the collection's images-as-sRGB setting, false without settings.
	AsyncLoader(Texture2D& texture, IO::Seekable& stream, const ImageSettings* settings);

	bool needs_main_thread() const override;
	bool step() override;

private:
	std::size_t get_image_size() const;
	void decode();
	void map_buffer();
	void copy_pixels();
	// False when the buffer lost its contents, which are then copied again.
	bool upload();
};

class Texture2D::Loader: public DataFile::DerivedObjectLoader<Texture2D, Texture::Loader>
{
public:
	explicit Loader(Texture2D& texture);
	Loader(Texture2D& texture, DataFile::Collection& collection);

private:
	void init();

	// Level 0 in the base form of the format, one byte per component; fewer
	// bytes than the level needs throw incompatible_data "Texture2D::image".
	void raw_data(const std::string& data);
	void storage(PixelFormat format, unsigned width, unsigned height);
};

} // namespace GL
} // namespace Vyn
