// One-dimensional textures.
#pragma once

#include <cstdint>
#include <string>

#include "gl/texture.h"

namespace Vyn {
namespace GL {

/* Storage is defined once and levels get GL storage when first used, as for
Texture2D; checks come before any GL call. */
class Texture1D: public Texture
{
public:
	// The common keywords and "raw_data", "storage".
	class Loader;

private:
	unsigned width = 0;
	unsigned levels = 0;
	unsigned allocated = 0;

public:
	// Needs GL_VYN_texture1D; throws unsupported_extension without it.
	Texture1D();

	/* levels 0 is the full chain. Throws invalid_operation "Texture1D::storage"
	when storage exists, std::invalid_argument with the same text for width 0. */
	void storage(PixelFormat format, unsigned width, unsigned levels);
	// std::invalid_argument "Texture1D::allocate" for a level not below the level count.
	void allocate(unsigned level);
	void image(unsigned level, PixelFormat format, DataType type, const void* data);
	// Without storage invalid_operation "Texture1D::image".
	void sub_image(unsigned level, int x, unsigned width, PixelFormat format, DataType type, const void* data);
	/* Level 0 from an image of one row, which defines the storage when there is
	none; more rows or another width throw incompatible_data "Texture1D::image". */
	void image(const Graphics::Image& image, bool srgb) override;

	unsigned get_width() const { return width; }
	unsigned get_n_levels() const;
	unsigned get_level_size(unsigned level) const;

	Resource::AsyncLoader* load(IO::Seekable&, const ImageSettings*) override { return nullptr; }
	std::uint64_t get_data_size() const override;
	void unload() override { }
};

class Texture1D::Loader: public DataFile::DerivedObjectLoader<Texture1D, Texture::Loader>
{
public:
	explicit Loader(Texture1D& texture);
	Loader(Texture1D& texture, DataFile::Collection& collection);

private:
	void init();

	// Level 0 in the base form of the format, one byte per component; too few
	// bytes throw incompatible_data "Texture1D::image".
	void raw_data(const std::string& data);
	void storage(PixelFormat format, unsigned width);
};

} // namespace GL
} // namespace Vyn
