/*
 * Cube-map storage and uploads. storage() only records the format, size and level count;
 * allocate() later gives levels GL storage, either every level at once through glTexStorage2D or
 * one level for all six faces, and records each allocated level as a bit in allocated. Without
 * immutable storage, a level's first full-face image allocates the other five faces before
 * specifying the given one; with it, full-face images become sub_image calls. The Image overloads
 * check sizes, define storage when there is none, and set pixel-store parameters from the image
 * before uploading level 0. Static helpers map face indices to GL targets and to direction
 * vectors.
 */
#include "gl/texture_cube.h"

#include <algorithm>
#include <stdexcept>

#include "gl/detail/mipmap_chain.h"
#include "gl/detail/raw_data.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/incompatible_data.h"
#include "gl/invalid_operation.h"
#include "gl/pixel_store.h"

namespace Vyn {
namespace GL {

namespace {

constexpr unsigned n_faces = 6;

// The direction each face looks along, in face order.
const LinAl::Vector<float, 3> face_directions[n_faces] = {
	{ 1.0f, 0.0f, 0.0f },
	{ -1.0f, 0.0f, 0.0f },
	{ 0.0f, 1.0f, 0.0f },
	{ 0.0f, -1.0f, 0.0f },
	{ 0.0f, 0.0f, 1.0f },
	{ 0.0f, 0.0f, -1.0f }
};

// The directions, as indices into face_directions, of each face's s and t coordinates.
constexpr unsigned s_directions[n_faces] = { 5, 4, 0, 0, 0, 1 };
// For example, face 0 (POSITIVE_X) has s running along entry 5, the -Z direction, and t along
// entry 3, the -Y direction.
constexpr unsigned t_directions[n_faces] = { 3, 3, 4, 5, 3, 3 };

} // namespace

TextureCube::TextureCube():
	Texture(GL_TEXTURE_CUBE_MAP, nullptr)
{
	// A static local, so the check runs at the first construction; if it throws, the next
	// construction tries again.
	static ExtensionRequirement cube_map(ARB_texture_cube_map);
}

void TextureCube::storage(PixelFormat new_format, unsigned new_size, unsigned new_levels)
{
	// A non-zero size means storage is already defined, and it cannot be defined a second time.
	if(size)
		throw invalid_operation("TextureCube::storage");
	if(!new_size)
		throw std::invalid_argument("TextureCube::storage");

	set_internal_format(new_format);
	size = new_size;
	const unsigned chain = Detail::chain_length(size);
	// A request longer than the chain is clamped to the chain, and 0 takes the whole chain.
	levels = new_levels ? std::min(new_levels, chain) : chain;
}

void TextureCube::allocate(unsigned level)
{
	if(!size)
		throw invalid_operation("TextureCube::allocate");
	if(level>=levels)
		throw std::invalid_argument("TextureCube::allocate");
	// An allocated level returns here without binding the texture or making any GL call.
	if(allocated&Detail::level_bit(level))
		return;

	UploadBind bind(*this);
	if(ARB_texture_storage)
	{
		glTexStorage2D(GL_TEXTURE_CUBE_MAP, levels, format, size, size);
		// One call gives every level of all six faces storage, so all level bits are set and later
		// calls stop at the check above.
		allocated |= Detail::level_mask(levels);
	}
	else
	{
		// n_faces matches no face index, so all six faces get the level.
		allocate_faces(level, n_faces);
		allocated |= Detail::level_bit(level);
	}
}

void TextureCube::allocate_faces(unsigned level, unsigned except_face)
{
	const unsigned level_size = get_level_size(level);
	const PixelFormat base = get_base_pixelformat(format);
	const PixelFormat upload_format = get_upload_format(base);
	// No pixels are sent, but glTexImage2D still needs a valid format and type to go with the null
	// data.
	const DataType type = get_allocation_type(base);
	for(unsigned i = 0; i<n_faces; ++i)
		if(i!=except_face)
			glTexImage2D(enumerate_faces(i), level, format, level_size, level_size, 0, upload_format, type, nullptr);
}

void TextureCube::image(TextureCubeFace face, unsigned level, PixelFormat upload_format, DataType type,
	const void* data)
{
	if(!size)
		throw invalid_operation("TextureCube::image");
	const unsigned level_size = get_level_size(level);
	// A size of 0 means the level lies beyond the chain.
	if(!level_size)
		throw std::out_of_range("TextureCube::image");

	// Immutable storage cannot be respecified with glTexImage2D, so the whole face goes through
	// sub_image instead.
	if(ARB_texture_storage)
		return sub_image(face, level, 0, 0, level_size, level_size, upload_format, type, data);

	UploadBind bind(*this);
	// The other faces get the level too, so that any face of it can take rectangles.
	if(!(allocated&Detail::level_bit(level)))
		allocate_faces(level, face-POSITIVE_X);
	glTexImage2D(face, level, format, level_size, level_size, 0, get_upload_format(upload_format), type, data);
	allocated |= Detail::level_bit(level);
	if(auto_gen_mipmap && level==0)
	{
		generate_mipmap();
		// Generation fills the whole chain, so every level of it is marked allocated.
		allocated |= Detail::level_mask(get_n_levels());
	}
}

void TextureCube::sub_image(TextureCubeFace face, unsigned level, int x, int y, unsigned width, unsigned height,
	PixelFormat upload_format, DataType type, const void* data)
{
	if(!size)
		throw invalid_operation("TextureCube::sub_image");

	UploadBind bind(*this);
	// Throws for a level not below the stored level count, before anything is uploaded.
	allocate(level);
	glTexSubImage2D(face, level, x, y, width, height, get_upload_format(upload_format), type, data);
	// Level 0 changed, so the lower levels are regenerated after each rectangle.
	if(level==0 && auto_gen_mipmap)
		generate_mipmap();
}

void TextureCube::image(TextureCubeFace face, const Graphics::Image& img, bool srgb)
{
	const PixelFormat transfer_format = pixelformat_from_graphics(img.format);
	if(!size)
	{
		if(img.width!=img.height)
			throw incompatible_data("TextureCube::image");
		// Levels 0 requests the full chain.
		storage(storage_pixelformat_from_graphics(img.format, srgb), img.width, 0);
	}
	else if(img.width!=size || img.height!=size)
		throw incompatible_data("TextureCube::image");

	const PixelStore store = PixelStore::from_image(img);
	BindingGuard<PixelStore> store_bind(&store);
	image(face, 0, transfer_format, UNSIGNED_BYTE, img.data.get());
}

void TextureCube::image(const Graphics::Image& img, bool srgb)
{
	// The product is taken in 64 bits so that six widths cannot overflow; a width of 256 needs a
	// height of exactly 1536.
	if(img.height!=std::uint64_t(img.width)*n_faces)
		throw incompatible_data("TextureCube::image");

	const PixelFormat transfer_format = pixelformat_from_graphics(img.format);
	if(!size)
	{
		const unsigned image_levels = is_mipmapped(min_filter) ? mipmap_levels : 1;
		storage(storage_pixelformat_from_graphics(img.format, srgb), img.width, image_levels);
	}
	else if(img.width!=size)
		throw incompatible_data("TextureCube::image");

	const PixelStore store = PixelStore::from_image(img);
	BindingGuard<PixelStore> store_bind(&store);
	// Each face is size rows of stride bytes; with size 256 and stride 1024 a face spans 262144
	// bytes and face i starts i times that far in.
	const std::size_t face_bytes = std::size_t(size)*img.stride;
	for(unsigned i = 0; i<n_faces; ++i)
		image(enumerate_faces(i), 0, transfer_format, UNSIGNED_BYTE, img.data.get()+i*face_bytes);
}

unsigned TextureCube::get_n_levels() const
{
	// The full chain of the size, which can exceed the level count set by storage.
	return Detail::chain_length(size);
}

unsigned TextureCube::get_level_size(unsigned level) const
{
	return Detail::level_size(size, level);
}

TextureCubeFace TextureCube::enumerate_faces(unsigned index)
{
	if(index>=n_faces)
		throw std::out_of_range("TextureCube::enumerate_faces");
	// Relies on the six face targets being consecutive in face order.
	return static_cast<TextureCubeFace>(POSITIVE_X+index);
}

unsigned TextureCube::get_face_index(TextureCubeFace face)
{
	// Unsigned subtraction turns a value below POSITIVE_X into a large number, so one comparison
	// rejects both sides.
	const unsigned index = face-POSITIVE_X;
	if(index>=n_faces)
		throw std::invalid_argument("TextureCube::get_face_index");
	return index;
}

const LinAl::Vector<float, 3>& TextureCube::get_face_vector(TextureCubeFace face)
{
	return face_directions[get_face_index(face)];
}

const LinAl::Vector<float, 3>& TextureCube::get_face_s_vector(TextureCubeFace face)
{
	return face_directions[s_directions[get_face_index(face)]];
}

const LinAl::Vector<float, 3>& TextureCube::get_face_t_vector(TextureCubeFace face)
{
	return face_directions[t_directions[get_face_index(face)]];
}

LinAl::Vector<float, 3> TextureCube::get_texel_vector(TextureCubeFace face, unsigned u, unsigned v) const
{
	const LinAl::Vector<float, 3>& direction = get_face_vector(face);
	const LinAl::Vector<float, 3>& s_vector = get_face_s_vector(face);
	const LinAl::Vector<float, 3>& t_vector = get_face_t_vector(face);
	const float s = 2.0f*(u+0.5f)/size-1.0f;
	// Maps texel centres into (-1, 1): with size 4, u 0 gives -0.75 and u 3 gives 0.75.
	const float t = 2.0f*(v+0.5f)/size-1.0f;
	LinAl::Vector<float, 3> result;
	for(unsigned i = 0; i<3; ++i)
		result[i] = direction[i]+s*s_vector[i]+t*t_vector[i];
	return result;
}

std::uint64_t TextureCube::get_data_size() const
{
	// 0 while there is no GL object.
	return id ? std::uint64_t(size)*size*get_pixel_size(format) : 0;
}

TextureCube::Loader::Loader(TextureCube& texture):
	DerivedObjectLoader<TextureCube, Texture::Loader>(texture)
{
	init();
}

TextureCube::Loader::Loader(TextureCube& texture, DataFile::Collection& collection):
	DerivedObjectLoader<TextureCube, Texture::Loader>(texture, collection)
{
	init();
}

void TextureCube::Loader::init()
{
	add("external_image", &Loader::external_image);
	add("image_data", &Loader::image_data);
	add("raw_data", &Loader::raw_data);
	add("storage", &Loader::storage);
}

void TextureCube::Loader::external_image(TextureCubeFace face, const std::string& name)
{
	derived.image(face, load_collection_image(name), srgb);
}

void TextureCube::Loader::image_data(TextureCubeFace face, const std::string& data)
{
	derived.image(face, decode_image_data(data), srgb);
}

void TextureCube::Loader::raw_data(TextureCubeFace face, const std::string& data)
{
	const PixelFormat base = get_base_pixelformat(derived.get_format());
	// Checks the byte count for a face of the full size before any upload.
	Detail::check_raw_data(data, base, derived.get_size(), derived.get_size(), 0, "TextureCube::image");
	derived.image(face, 0, base, UNSIGNED_BYTE, data.data());
}

void TextureCube::Loader::storage(PixelFormat format, unsigned size)
{
	// Levels 0 gives the full chain.
	derived.storage(format, size, 0);
}

} // namespace GL
} // namespace Vyn
