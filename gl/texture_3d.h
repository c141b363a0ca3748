// Three-dimensional textures, and the base of 2-D array textures.
#pragma once

#include <cstdint>
#include <string>

#include "gl/texture.h"

namespace Vyn {
namespace GL {

/* Storage is defined once and levels get GL storage when first used, as for
Texture2D; checks come before any GL call. An image fills the texture with its
slices stacked from the first rows of its pixel data upwards. */
class Texture3D: public Texture
{
public:
	// The common keywords and "raw_data", "storage".
	class Loader;

protected:
	unsigned width = 0;
	unsigned height = 0;
	unsigned depth = 0;
	unsigned levels = 0;
	unsigned allocated = 0;

public:
	// Needs GL_EXT_texture3D; throws unsupported_extension without it.
	Texture3D();

protected:
	// For array textures: no requirement of its own.
	explicit Texture3D(unsigned target);

public:
	/* levels 0 is the full chain. Throws invalid_operation "Texture3D::storage"
	when storage exists, std::invalid_argument with the same text for a zero size. */
	void storage(PixelFormat format, unsigned width, unsigned height, unsigned depth, unsigned levels);
	// std::invalid_argument "Texture3D::allocate" for a level not below the level count.
	void allocate(unsigned level);
	void image(unsigned level, PixelFormat format, DataType type, const void* data);
	// Without storage invalid_operation "Texture3D::image".
	void sub_image(unsigned level, int x, int y, int z, unsigned width, unsigned height, unsigned depth,
		PixelFormat format, DataType type, const void* data);
	/* Level 0 from an image of the texture's depth in slices, or without storage
	of square slices, which then defines the storage (one level, or
	mipmap_levels under a mipmapping filter). Rows that do not divide into the
	slices, or storage of other sizes, throw incompatible_data
	"Texture3D::load_image". */
	void image(const Graphics::Image& image, bool srgb) override;
	using Texture::load_image;
	/* Loads the file, divided into depth slices; depth −1 makes square slices
	and −2 as many slices as each has rows. Other depths below 1 throw
	std::invalid_argument "Texture3D::load_image"; the storage it defines is
	never sRGB and has the full chain. Errors as image. */
	void load_image(const std::string& file_name, int depth);

	unsigned get_width() const { return width; }
	unsigned get_height() const { return height; }
	unsigned get_depth() const { return depth; }
	unsigned get_n_levels() const;
	// Dimensions shifted by the level (not an array's depth); unless all are 0,
	// each that became 0 is 1.
	void get_level_size(unsigned level, unsigned& level_width, unsigned& level_height, unsigned& level_depth) const;

	Resource::AsyncLoader* load(IO::Seekable&, const ImageSettings*) override { return nullptr; }
	std::uint64_t get_data_size() const override;
	void unload() override { }

private:
	bool is_array() const;
	void upload_slices(const Graphics::Image& img, unsigned slice_height, unsigned slices, bool srgb,
		unsigned new_levels);
};

class Texture3D::Loader: public DataFile::DerivedObjectLoader<Texture3D, Texture::Loader>
{
public:
	explicit Loader(Texture3D& texture);
	Loader(Texture3D& texture, DataFile::Collection& collection);

private:
	void init();

	// Level 0 in the base form of the format, one byte per component; too few
	// bytes throw incompatible_data "Texture3D::image".
	void raw_data(const std::string& data);
	void storage(PixelFormat format, unsigned width, unsigned height, unsigned depth);
};

} // namespace GL
} // namespace Vyn
