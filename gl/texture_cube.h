// Cube-map textures: six square faces sharing one format and one level chain,
// and the directions the faces look along.
#pragma once

#include <cstdint>
#include <string>

#include "core/vector.h"
#include "gl/texture.h"
#include "gl/texture_cube_face.h"

namespace Vyn {
namespace GL {

/* Storage is defined once and levels get GL storage when first used, as for
Texture2D; checks come before any GL call. Without immutable storage a level's
first upload allocates all six faces of it, so every face of an allocated level
can take rectangles. */
class TextureCube: public Texture
{
public:
	// The common keywords, and "external_image", "image_data", "raw_data" for
	// one face and "storage".
	class Loader;

private:
	unsigned size = 0;
	unsigned levels = 0;
	// One mask for the six faces.
	unsigned allocated = 0;

public:
	// Needs GL_ARB_texture_cube_map; throws unsupported_extension without it.
	TextureCube();

	/* levels 0 is the full chain. Throws invalid_operation "TextureCube::storage"
	when storage exists, std::invalid_argument with the same text for size 0. */
	void storage(PixelFormat format, unsigned size, unsigned levels);
	// std::invalid_argument "TextureCube::allocate" for a level not below the level count.
	void allocate(unsigned level);
	// A level beyond the chain throws std::out_of_range "TextureCube::image".
	void image(TextureCubeFace face, unsigned level, PixelFormat format, DataType type, const void* data);
	void sub_image(TextureCubeFace face, unsigned level, int x, int y, unsigned width, unsigned height,
		PixelFormat format, DataType type, const void* data);
	/* Level 0 of one face from a square image, which defines the storage with
	the full chain when there is none; another size throws incompatible_data
	"TextureCube::image". */
	void image(TextureCubeFace face, const Graphics::Image& image, bool srgb);
	/* Level 0 of the six faces from an image of six squares stacked in face
	order from the first rows up; without storage one level, or mipmap_levels
	under a mipmapping filter. A height other than six widths, or another size
	than the storage, throws incompatible_data "TextureCube::image". */
	void image(const Graphics::Image& image, bool srgb) override;

	unsigned get_size() const { return size; }
	unsigned get_n_levels() const;
	unsigned get_level_size(unsigned level) const;

	// std::out_of_range "TextureCube::enumerate_faces" beyond 5.
	static TextureCubeFace enumerate_faces(unsigned index);
	// 0 to 5; std::invalid_argument "TextureCube::get_face_index" for another value.
	static unsigned get_face_index(TextureCubeFace face);
	// The direction the face looks along, and those its s and t coordinates
	// run along; errors as get_face_index.
	static const LinAl::Vector<float, 3>& get_face_vector(TextureCubeFace face);
	static const LinAl::Vector<float, 3>& get_face_s_vector(TextureCubeFace face);
	static const LinAl::Vector<float, 3>& get_face_t_vector(TextureCubeFace face);
	// The direction through the centre of a texel of level 0, not normalised.
	LinAl::Vector<float, 3> get_texel_vector(TextureCubeFace face, unsigned u, unsigned v) const;

	Resource::AsyncLoader* load(IO::Seekable&, const ImageSettings*) override { return nullptr; }
	// Bytes of one face of level 0.
	std::uint64_t get_data_size() const override;
	void unload() override { }

private:
	// Level storage without contents for every face but the one given.
	void allocate_faces(unsigned level, unsigned except_face);
};

class TextureCube::Loader: public DataFile::DerivedObjectLoader<TextureCube, Texture::Loader>
{
public:
	explicit Loader(TextureCube& texture);
	Loader(TextureCube& texture, DataFile::Collection& collection);

private:
	void init();

	void external_image(TextureCubeFace face, const std::string& name);
	void image_data(TextureCubeFace face, const std::string& data);
	// Level 0 of the face in the base form of the format, one byte per
	// component; too few bytes throw incompatible_data "TextureCube::image".
	void raw_data(TextureCubeFace face, const std::string& data);
	void storage(PixelFormat format, unsigned size);
};

} // namespace GL
} // namespace Vyn
