// Two-dimensional textures, the one kind a resource manager can load in steps
// and unload.
#pragma once

#include <cstdint>
#include <string>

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

	Resource::AsyncLoader* load(IO::Seekable& stream, const Resources* resources) override;
	// Bytes of level 0; 0 without GL object.
	std::uint64_t get_data_size() const override;
	// Deletes the GL object; size and format stay, every parameter waits to be
	// sent again.
	void unload() override;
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
