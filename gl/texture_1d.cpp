/*
 * Keeps a one-dimensional texture's format, width and level count, and gives its levels GL storage
 * only when an upload or allocate first needs it. storage must come first: allocate, image and
 * sub_image throw invalid_operation until storage has set the width, and a width of 0 is what
 * marks a texture without storage. Wherever immutable storage exists, uploads go through
 * sub_image, so allocate runs before every upload. The allocated bit mask records which levels
 * already have GL storage. The Loader maps the "storage" and "raw_data" keywords onto these calls.
 */
#include "gl/texture_1d.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "gl/detail/mipmap_chain.h"
#include "gl/detail/raw_data.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/incompatible_data.h"
#include "gl/invalid_operation.h"

namespace Vyn {
namespace GL {

Texture1D::Texture1D():
	Texture(GL_TEXTURE_1D, nullptr)
{
	// A function-local static, so the extension check runs at the first construction only; the
	// texture is built without a resource manager.
	static ExtensionRequirement texture1d(VYN_texture1D);
}

void Texture1D::storage(PixelFormat new_format, unsigned new_width, unsigned new_levels)
{
	if(width)
		throw invalid_operation("Texture1D::storage");
	if(!new_width)
		throw std::invalid_argument("Texture1D::storage");

	// The format is set before the width, so a format check that throws leaves width 0 and storage
	// can be called again.
	set_internal_format(new_format);
	width = new_width;
	const unsigned chain = Detail::chain_length(width);
	levels = new_levels ? std::min(new_levels, chain) : chain;
}

void Texture1D::allocate(unsigned level)
{
	if(!width)
		throw invalid_operation("Texture1D::allocate");
	if(level>=levels)
		throw std::invalid_argument("Texture1D::allocate");
	// Immutable storage cannot be defined twice, so a level whose bit is set returns at once; a
	// single glTexStorage call sets every level's bit.
	if(allocated&Detail::level_bit(level))
		return;

	// Without immutable storage only this level is defined, by uploading null data in the format's
	// base form; image then sets its bit.
	if(!ARB_texture_storage)
	{
		const PixelFormat base = get_base_pixelformat(format);
		image(level, base, get_allocation_type(base), nullptr);
		return;
	}

	if(ARB_direct_state_access)
		glTextureStorage1D(id, levels, format, width);
	else
	{
		UploadBind bind(*this);
		glTexStorage1D(target, levels, format, width);
	}
	allocated |= Detail::level_mask(levels);
}

void Texture1D::image(unsigned level, PixelFormat upload_format, DataType type, const void* data)
{
	if(!width)
		throw invalid_operation("Texture1D::image");

	const unsigned level_width = get_level_size(level);
	// With immutable storage the whole level goes through sub_image, whose allocate defines the
	// storage first.
	if(ARB_texture_storage)
		return sub_image(level, 0, level_width, upload_format, type, data);

	UploadBind bind(*this);
	glTexImage1D(target, level, format, level_width, 0, get_upload_format(upload_format), type, data);
	allocated |= Detail::level_bit(level);
	// Generated mipmaps define the lower levels too, so their bits are set as well.
	if(auto_gen_mipmap && level==0)
	{
		generate_mipmap();
		allocated |= Detail::level_mask(get_n_levels());
	}
}

void Texture1D::sub_image(unsigned level, int x, unsigned sub_width, PixelFormat upload_format, DataType type,
	const void* data)
{
	if(!width)
		throw invalid_operation("Texture1D::image");

	// Without direct state access the texture stays bound across allocate and the upload; with it
	// nothing is bound here.
	std::optional<UploadBind> bind;
	if(!ARB_direct_state_access)
		bind.emplace(*this);
	allocate(level);

	const PixelFormat sent_format = get_upload_format(upload_format);
	if(ARB_direct_state_access)
		glTextureSubImage1D(id, level, x, sub_width, sent_format, type, data);
	else
		glTexSubImage1D(target, level, x, sub_width, sent_format, type, data);
	// Each change to level 0 regenerates the lower levels while automatic mipmaps are on.
	if(level==0 && auto_gen_mipmap)
		generate_mipmap();
}

void Texture1D::image(const Graphics::Image& img, bool srgb)
{
	if(img.height!=1)
		throw incompatible_data("Texture1D::image");

	const PixelFormat transfer_format = pixelformat_from_graphics(img.format);
	if(!width)
	{
		// New storage has one level unless the minification filter uses mipmaps.
		const unsigned image_levels = is_mipmapped(min_filter) ? mipmap_levels : 1;
		storage(storage_pixelformat_from_graphics(img.format, srgb), img.width, image_levels);
	}
	else if(img.width!=width)
		throw incompatible_data("Texture1D::image");

	image(0, transfer_format, UNSIGNED_BYTE, img.data.get());
}

unsigned Texture1D::get_n_levels() const
{
	return Detail::chain_length(width);
}

unsigned Texture1D::get_level_size(unsigned level) const
{
	return Detail::level_size(width, level);
}

std::uint64_t Texture1D::get_data_size() const
{
	// Counts level 0 only, as width times pixel size.
	return id ? std::uint64_t(width)*get_pixel_size(format) : 0;
}

Texture1D::Loader::Loader(Texture1D& texture):
	DerivedObjectLoader<Texture1D, Texture::Loader>(texture)
{
	init();
}

Texture1D::Loader::Loader(Texture1D& texture, DataFile::Collection& collection):
	DerivedObjectLoader<Texture1D, Texture::Loader>(texture, collection)
{
	init();
}

void Texture1D::Loader::init()
{
	add("raw_data", &Loader::raw_data);
	add("storage", &Loader::storage);
}

void Texture1D::Loader::raw_data(const std::string& data)
{
	const PixelFormat base = get_base_pixelformat(derived.get_format());
	Detail::check_raw_data(data, base, derived.get_width(), 1, 0, "Texture1D::image");
	derived.image(0, base, UNSIGNED_BYTE, data.data());
}

void Texture1D::Loader::storage(PixelFormat format, unsigned width)
{
	// A level count of 0 makes the storage the full mipmap chain.
	derived.storage(format, width, 0);
}

} // namespace GL
} // namespace Vyn
