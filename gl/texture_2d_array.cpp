/*
 * Texture2DArray reuses Texture3D's storage and uploads under the GL_TEXTURE_2D_ARRAY target,
 * which Texture3D checks to keep the depth as a fixed layer count. Each layer is written as a
 * sub-image one deep at z equal to the layer. The Loader adds an "external_image" keyword that
 * loads level 0 of one layer from the collection.
 */
#include "gl/texture_2d_array.h"

#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/incompatible_data.h"
#include "gl/invalid_operation.h"
#include "gl/pixel_store.h"

namespace Vyn {
namespace GL {

Texture2DArray::Texture2DArray():
	Texture3D(GL_TEXTURE_2D_ARRAY)
{
	// This is the only extension checked: the Texture3D constructor that takes a target checks
	// none.
	static ExtensionRequirement texture_array(EXT_texture_array);
}

void Texture2DArray::layer_image(unsigned level, unsigned layer, PixelFormat upload_format, DataType type,
	const void* data)
{
	unsigned level_width;
	unsigned level_height;
	unsigned level_depth;
	get_level_size(level, level_width, level_height, level_depth);
	// The layer is the z offset and the depth is one; the level depth from get_level_size is the
	// layer count and goes unused.
	sub_image(level, 0, 0, layer, level_width, level_height, 1, upload_format, type, data);
}

void Texture2DArray::layer_image(unsigned level, unsigned layer, const Graphics::Image& img)
{
	if(!width)
		throw invalid_operation("Texture2DArray::layer_image");
	if(img.width!=width || img.height!=height)
		throw incompatible_data("Texture2DArray::layer_image");

	const PixelStore store = PixelStore::from_image(img);
	BindingGuard<PixelStore> store_bind(&store);
	layer_image(level, layer, pixelformat_from_graphics(img.format), UNSIGNED_BYTE, img.data.get());
}

Texture2DArray::Loader::Loader(Texture2DArray& texture):
	DerivedObjectLoader<Texture2DArray, Texture3D::Loader>(texture)
{
	init();
}

Texture2DArray::Loader::Loader(Texture2DArray& texture, DataFile::Collection& collection):
	DerivedObjectLoader<Texture2DArray, Texture3D::Loader>(texture, collection)
{
	init();
}

void Texture2DArray::Loader::init()
{
	add("external_image", &Loader::external_image);
}

void Texture2DArray::Loader::external_image(unsigned layer, const std::string& name)
{
	// Always level 0; other levels of a layer come only through layer_image.
	derived.layer_image(0, layer, load_collection_image(name));
}

} // namespace GL
} // namespace Vyn
