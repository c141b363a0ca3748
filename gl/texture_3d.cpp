/*
 * Implements three-dimensional textures and the code shared with two-dimensional arrays, which
 * differ only in that an array's depth counts layers and is left out of the level chain. Images
 * arrive as one picture of slices stacked by rows. image and load_image work out a slice count,
 * and upload_slices checks the sizes, defines storage from the image when there is none and
 * uploads level 0 under the image's pixel store. Storage, allocation and uploads follow the same
 * first-use scheme as the other textures, with the allocated bit mask recording which levels have
 * GL storage.
 */
#include "gl/texture_3d.h"

#include <algorithm>
#include <cstdint>
#include <optional>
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

[[noreturn]] void throw_bad_slices()
{
	// Every slicing error reports as "Texture3D::load_image", whichever call found it.
	throw incompatible_data("Texture3D::load_image");
}

// Square slices: as many as the rows hold slices of width rows each.
unsigned square_slices(const Graphics::Image& img)
{
	// Example: a 16x64 image holds 4 slices of 16 rows; a width of 0, or a height that is not a
	// multiple of the width, throws.
	if(!img.width || img.height%img.width)
		throw_bad_slices();
	return img.height/img.width;
}

// The exact integer square root of the height, in 64-bit products; an empty
// image has no slices.
unsigned square_root_slices(unsigned height)
{
	std::uint64_t root = height;
	// Shrinks by factors of 4 until the square is no longer above the height, then counts up; the
	// 64-bit products keep root*root from overflowing. Example: height 16 gives 16, then 4, whose
	// square matches.
	while(root*root>height)
		root >>= 2;
	while(root*root<height)
		++root;
	// A height of 0, or one that is not a perfect square such as 2, throws.
	if(!root || root*root!=height)
		throw_bad_slices();
	return root;
}

} // namespace

Texture3D::Texture3D():
	Texture3D(GL_TEXTURE_3D)
{
	// The delegated constructor checks nothing, so only plain 3-D textures need EXT_texture3D.
	static ExtensionRequirement texture3d(EXT_texture3D);
}

Texture3D::Texture3D(unsigned target_):
	Texture(target_, nullptr)
{ }

bool Texture3D::is_array() const
{
	return target==GL_TEXTURE_2D_ARRAY;
}

void Texture3D::storage(PixelFormat new_format, unsigned new_width, unsigned new_height, unsigned new_depth,
	unsigned new_levels)
{
	if(width)
		throw invalid_operation("Texture3D::storage");
	if(!new_width || !new_height || !new_depth)
		throw std::invalid_argument("Texture3D::storage");

	set_internal_format(new_format);
	width = new_width;
	height = new_height;
	depth = new_depth;
	// get_n_levels already leaves the depth out for arrays, so it gives the right chain for both
	// kinds.
	const unsigned chain = get_n_levels();
	levels = new_levels ? std::min(new_levels, chain) : chain;
}

void Texture3D::allocate(unsigned level)
{
	if(!width)
		throw invalid_operation("Texture3D::allocate");
	if(level>=levels)
		throw std::invalid_argument("Texture3D::allocate");
	if(allocated&Detail::level_bit(level))
		return;

	if(!ARB_texture_storage)
	{
		const PixelFormat base = get_base_pixelformat(format);
		image(level, base, get_allocation_type(base), nullptr);
		return;
	}

	if(ARB_direct_state_access)
		glTextureStorage3D(id, levels, format, width, height, depth);
	else
	{
		UploadBind bind(*this);
		glTexStorage3D(target, levels, format, width, height, depth);
	}
	// glTexStorage3D defines every level at once, so all their bits are set.
	allocated |= Detail::level_mask(levels);
}

void Texture3D::image(unsigned level, PixelFormat upload_format, DataType type, const void* data)
{
	if(!width)
		throw invalid_operation("Texture3D::image");

	unsigned level_width;
	unsigned level_height;
	unsigned level_depth;
	get_level_size(level, level_width, level_height, level_depth);
	// With immutable storage the level goes through sub_image, whose allocate defines the storage
	// first.
	if(ARB_texture_storage)
		return sub_image(level, 0, 0, 0, level_width, level_height, level_depth, upload_format, type, data);

	UploadBind bind(*this);
	glTexImage3D(target, level, format, level_width, level_height, level_depth, 0, get_upload_format(upload_format),
		type, data);
	allocated |= Detail::level_bit(level);
	if(auto_gen_mipmap && level==0)
	{
		generate_mipmap();
		allocated |= Detail::level_mask(get_n_levels());
	}
}

void Texture3D::sub_image(unsigned level, int x, int y, int z, unsigned sub_width, unsigned sub_height,
	unsigned sub_depth, PixelFormat upload_format, DataType type, const void* data)
{
	if(!width)
		throw invalid_operation("Texture3D::image");

	std::optional<UploadBind> bind;
	if(!ARB_direct_state_access)
		bind.emplace(*this);
	allocate(level);

	const PixelFormat sent_format = get_upload_format(upload_format);
	if(ARB_direct_state_access)
		glTextureSubImage3D(id, level, x, y, z, sub_width, sub_height, sub_depth, sent_format, type, data);
	else
		glTexSubImage3D(target, level, x, y, z, sub_width, sub_height, sub_depth, sent_format, type, data);
	if(level==0 && auto_gen_mipmap)
		generate_mipmap();
}

void Texture3D::image(const Graphics::Image& img, bool srgb)
{
	unsigned slices;
	if(depth)
	{
		// With storage the slice count is the existing depth, and the height must split evenly
		// into that many slices.
		if(img.height%depth)
			throw_bad_slices();
		slices = depth;
	}
	else
		slices = square_slices(img);

	// This level count is used only when the image also defines the storage.
	const unsigned new_levels = is_mipmapped(min_filter) ? mipmap_levels : 1;
	upload_slices(img, img.height/slices, slices, srgb, new_levels);
}

void Texture3D::load_image(const std::string& file_name, int depth_code)
{
	Graphics::Image img;
	img.load_file(file_name);

	unsigned slices;
	// -1 asks for square slices, -2 for as many slices as the square root of the height (16 rows
	// give 4 slices of 4 rows), any other value below 1 throws, and a positive value is the slice
	// count.
	if(depth_code==-1)
		slices = square_slices(img);
	else if(depth_code==-2)
		slices = square_root_slices(img.height);
	else if(depth_code<1)
		throw std::invalid_argument("Texture3D::load_image");
	else
	{
		if(img.height%depth_code)
			throw_bad_slices();
		slices = depth_code;
	}

	// Storage defined here has the full chain, and its format is never sRGB.
	upload_slices(img, img.height/slices, slices, false, 0);
}

void Texture3D::upload_slices(const Graphics::Image& img, unsigned slice_height, unsigned slices, bool srgb,
	unsigned new_levels)
{
	const PixelFormat transfer_format = pixelformat_from_graphics(img.format);
	if(!width)
		storage(storage_pixelformat_from_graphics(img.format, srgb), img.width, slice_height, slices, new_levels);
	else if(img.width!=width || slice_height!=height || slices!=depth)
		throw_bad_slices();

	const PixelStore store = PixelStore::from_image(img);
	BindingGuard<PixelStore> store_bind(&store);
	image(0, transfer_format, UNSIGNED_BYTE, img.data.get());
}

unsigned Texture3D::get_n_levels() const
{
	unsigned largest = std::max(width, height);
	if(!is_array())
		largest = std::max(largest, depth);
	return Detail::chain_length(largest);
}

void Texture3D::get_level_size(unsigned level, unsigned& level_width, unsigned& level_height,
	unsigned& level_depth) const
{
	level_width = Detail::level_size(width, level);
	level_height = Detail::level_size(height, level);
	// An array keeps its full layer count at every level.
	level_depth = is_array() ? depth : Detail::level_size(depth, level);
	// Once any dimension is nonzero, each is at least 1: a 4x4x16 texture at level 3 gives 0, 0
	// and 2, which becomes 1x1x2.
	if(level_width || level_height || level_depth)
	{
		level_width = std::max(level_width, 1u);
		level_height = std::max(level_height, 1u);
		level_depth = std::max(level_depth, 1u);
	}
}

std::uint64_t Texture3D::get_data_size() const
{
	// Counts level 0 only, over all slices or layers.
	return id ? std::uint64_t(width)*height*depth*get_pixel_size(format) : 0;
}

Texture3D::Loader::Loader(Texture3D& texture):
	DerivedObjectLoader<Texture3D, Texture::Loader>(texture)
{
	init();
}

Texture3D::Loader::Loader(Texture3D& texture, DataFile::Collection& collection):
	DerivedObjectLoader<Texture3D, Texture::Loader>(texture, collection)
{
	init();
}

void Texture3D::Loader::init()
{
	add("raw_data", &Loader::raw_data);
	add("storage", &Loader::storage);
}

void Texture3D::Loader::raw_data(const std::string& data)
{
	const PixelFormat base = get_base_pixelformat(derived.get_format());
	// The depth is passed so the check covers every slice.
	Detail::check_raw_data(data, base, derived.get_width(), derived.get_height(), derived.get_depth(),
		"Texture3D::image");
	derived.image(0, base, UNSIGNED_BYTE, data.data());
}

void Texture3D::Loader::storage(PixelFormat format, unsigned width, unsigned height, unsigned depth)
{
	derived.storage(format, width, height, depth, 0);
}

} // namespace GL
} // namespace Vyn
