// Arrays of equally sized two-dimensional layers.
#pragma once

#include <string>

#include "gl/texture_3d.h"

namespace Vyn {
namespace GL {

// A Texture3D whose depth is the layer count, which neither shrinks with the
// level nor lengthens the level chain.
class Texture2DArray: public Texture3D
{
public:
	// The 3-D keywords and "external_image" with a layer.
	class Loader;

	// Needs GL_EXT_texture_array; throws unsupported_extension without it.
	Texture2DArray();

	// One layer of a level.
	void layer_image(unsigned level, unsigned layer, PixelFormat format, DataType type, const void* data);
	/* One layer of a level from an image of the level-0 size (for a higher
	level its top-left part). Without storage invalid_operation, with another
	size incompatible_data, both "Texture2DArray::layer_image". */
	void layer_image(unsigned level, unsigned layer, const Graphics::Image& image);
};

class Texture2DArray::Loader: public DataFile::DerivedObjectLoader<Texture2DArray, Texture3D::Loader>
{
public:
	explicit Loader(Texture2DArray& texture);
	Loader(Texture2DArray& texture, DataFile::Collection& collection);

private:
	void init();

	// Level 0 of the layer from the named file of the collection.
	void external_image(unsigned layer, const std::string& name);
};

} // namespace GL
} // namespace Vyn
