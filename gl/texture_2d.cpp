/*
 * Implements Texture2D, its stepwise stream loader and its keyword loader. storage records format,
 * size and level count without touching GL. allocate, image and sub_image then give levels GL
 * storage on first use, tracked in the allocated bit mask, and unload clears that mask together
 * with the GL object so the next upload allocates again. AsyncLoader alternates between
 * loading-thread and GL-thread steps, hands the decoded pixels to the GL through a mapped pixel
 * unpack buffer, and ends in image(img, srgb, true), which reads level 0 from that bound buffer.
 */
#include "gl/texture_2d.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "gl/detail/mipmap_chain.h"
#include "gl/detail/raw_data.h"
#include "gl/extensions.h"
#include "gl/image_settings.h"
#include "gl/incompatible_data.h"
#include "gl/invalid_operation.h"
#include "gl/pixel_store.h"

namespace Vyn {
namespace GL {

Texture2D::Texture2D(ResourceManager* manager):
	Texture(GL_TEXTURE_2D, manager)
{ }

Texture2D::~Texture2D()
{
	set_manager(nullptr);
}

void Texture2D::storage(PixelFormat new_format, unsigned new_width, unsigned new_height, unsigned new_levels)
{
	if(width)
		throw invalid_operation("Texture2D::storage");
	if(!new_width || !new_height)
		throw std::invalid_argument("Texture2D::storage");

	set_internal_format(new_format);
	width = new_width;
	height = new_height;
	// The chain follows the larger side, so a 64x8 texture has as many levels as a 64x64 one.
	const unsigned chain = Detail::chain_length(std::max(width, height));
	levels = new_levels ? std::min(new_levels, chain) : chain;
}

void Texture2D::allocate(unsigned level)
{
	if(!width)
		throw invalid_operation("Texture2D::allocate");
	if(level>=levels)
		throw std::invalid_argument("Texture2D::allocate");
	// A level whose bit is set already has storage, and immutable storage must not be defined
	// again.
	if(allocated&Detail::level_bit(level))
		return;

	if(!ARB_texture_storage)
	{
		const PixelFormat base = get_base_pixelformat(format);
		image(level, base, get_allocation_type(base), nullptr);
		return;
	}

	if(ARB_direct_state_access)
		glTextureStorage2D(id, levels, format, width, height);
	else
	{
		UploadBind bind(*this);
		glTexStorage2D(target, levels, format, width, height);
	}
	// glTexStorage2D defines every level at once, so all their bits are set.
	allocated |= Detail::level_mask(levels);
}

void Texture2D::image(unsigned level, PixelFormat upload_format, DataType type, const void* data)
{
	if(!width)
		throw invalid_operation("Texture2D::image");

	unsigned level_width;
	unsigned level_height;
	get_level_size(level, level_width, level_height);
	// With immutable storage the level goes through sub_image, so that allocate defines the
	// storage first.
	if(ARB_texture_storage)
		return sub_image(level, 0, 0, level_width, level_height, upload_format, type, data);

	UploadBind bind(*this);
	glTexImage2D(target, level, format, level_width, level_height, 0, get_upload_format(upload_format), type, data);
	allocated |= Detail::level_bit(level);
	if(auto_gen_mipmap && level==0)
	{
		generate_mipmap();
		allocated |= Detail::level_mask(get_n_levels());
	}
}

void Texture2D::sub_image(unsigned level, int x, int y, unsigned sub_width, unsigned sub_height,
	PixelFormat upload_format, DataType type, const void* data)
{
	if(!width)
		throw invalid_operation("Texture2D::sub_image");

	// The texture stays bound across both allocate's calls and the upload only when there is no
	// direct state access.
	std::optional<UploadBind> bind;
	if(!ARB_direct_state_access)
		bind.emplace(*this);
	allocate(level);

	const PixelFormat sent_format = get_upload_format(upload_format);
	if(ARB_direct_state_access)
		glTextureSubImage2D(id, level, x, y, sub_width, sub_height, sent_format, type, data);
	else
		glTexSubImage2D(target, level, x, y, sub_width, sub_height, sent_format, type, data);
	if(level==0 && auto_gen_mipmap)
		generate_mipmap();
}

void Texture2D::image(const Graphics::Image& img, bool srgb)
{
	image(img, srgb, false);
}

void Texture2D::image(const Graphics::Image& img, bool srgb, bool from_buffer)
{
	const PixelFormat transfer_format = pixelformat_from_graphics(img.format);
	if(!width)
	{
		const unsigned image_levels = is_mipmapped(min_filter) ? mipmap_levels : 1;
		storage(storage_pixelformat_from_graphics(img.format, srgb), img.width, img.height, image_levels);
	}
	else if(img.width!=width || img.height!=height)
		throw incompatible_data("Texture2D::image");

	// The image's own pixel store, such as its row stride, applies only while the guard lives,
	// around this one upload.
	const PixelStore store = PixelStore::from_image(img);
	BindingGuard<PixelStore> store_bind(&store);
	// With from_buffer the null pointer stands for offset 0 into the bound pixel unpack buffer.
	image(0, transfer_format, UNSIGNED_BYTE, from_buffer ? nullptr : img.data.get());
}

unsigned Texture2D::get_n_levels() const
{
	return Detail::chain_length(std::max(width, height));
}

void Texture2D::get_level_size(unsigned level, unsigned& level_width, unsigned& level_height) const
{
	level_width = Detail::level_size(width, level);
	level_height = Detail::level_size(height, level);
	// Example: an 8x2 texture at level 2 gets sizes 2 and 0, so the height becomes 1; where both
	// sizes are 0, both stay 0.
	if(!level_width && level_height)
		level_width = 1;
	else if(level_width && !level_height)
		level_height = 1;
}

Resource::AsyncLoader* Texture2D::load(IO::Seekable& stream, const ImageSettings* settings)
{
	return new AsyncLoader(*this, stream, settings);
}

std::uint64_t Texture2D::get_data_size() const
{
	return id ? std::uint64_t(width)*height*get_pixel_size(format) : 0;
}

void Texture2D::unload()
{
	unbind_from_all_units();
	glDeleteTextures(1, &id);
	id = 0;
	// The new GL object will have no storage, so allocate runs again on the next upload.
	allocated = 0;
	dirty_params = get_all_parameters();
}

Texture2D::AsyncLoader::AsyncLoader(Texture2D& texture_, IO::Seekable& stream_, const ImageSettings* settings):
	texture(texture_),
	stream(stream_),
	srgb(settings && settings->get_images_srgb()),
	pixel_buffer(PIXEL_UNPACK_BUFFER)
{ }

bool Texture2D::AsyncLoader::needs_main_thread() const
{
	// Phases 1 and 3, mapping and upload, are odd and run on the GL thread; phases 0 and 2 are
	// not.
	return phase%2;
}

bool Texture2D::AsyncLoader::step()
{
	switch(phase)
	{
	case 0:
		decode();
		break;
	case 1:
		map_buffer();
		break;
	case 2:
		copy_pixels();
		break;
	case 3:
		// An unmap that lost the buffer's contents sends the loader back to phase 1, so the buffer
		// is mapped and filled again.
		if(!upload())
		{
			phase = 1;
			return false;
		}
		break;
	}
	++phase;
	// True only after phase 3, the last step.
	return phase>3;
}

std::size_t Texture2D::AsyncLoader::get_image_size() const
{
	// Rows times the image's stride, the byte count that is mapped and copied.
	return std::size_t(image.height)*image.stride;
}

void Texture2D::AsyncLoader::decode()
{
	image.load_io(stream);
}

void Texture2D::AsyncLoader::map_buffer()
{
	pixel_buffer.data(get_image_size(), nullptr);
	mapped = pixel_buffer.map(WRITE_ONLY);
	if(!mapped)
		throw std::runtime_error("pixel buffer not mapped");
}

void Texture2D::AsyncLoader::copy_pixels()
{
	// An empty image copies nothing.
	if(const std::size_t size = get_image_size())
		std::memcpy(mapped, image.data.get(), size);
}

bool Texture2D::AsyncLoader::upload()
{
	// The buffer stays bound as the pixel unpack buffer through the unmap and through the upload
	// that reads from it.
	BindingGuard<Buffer> bind(&pixel_buffer, PIXEL_UNPACK_BUFFER);
	// The pointer is no longer valid once the buffer is unmapped, so it is cleared first.
	mapped = nullptr;
	if(!pixel_buffer.unmap())
		return false;
	// Named as the texture's own construction names it: with direct state
	// access a name that was never bound has no object to upload into.
	if(!texture.id)
		texture.create();
	texture.image(image, srgb, true);
	return true;
}

Texture2D::Loader::Loader(Texture2D& texture):
	DerivedObjectLoader<Texture2D, Texture::Loader>(texture)
{
	init();
}

Texture2D::Loader::Loader(Texture2D& texture, DataFile::Collection& collection):
	DerivedObjectLoader<Texture2D, Texture::Loader>(texture, collection)
{
	init();
}

void Texture2D::Loader::init()
{
	add("raw_data", &Loader::raw_data);
	add("storage", &Loader::storage);
}

void Texture2D::Loader::raw_data(const std::string& data)
{
	const PixelFormat base = get_base_pixelformat(derived.get_format());
	// Depth 0 is passed for a two-dimensional level.
	Detail::check_raw_data(data, base, derived.get_width(), derived.get_height(), 0, "Texture2D::image");
	derived.image(0, base, UNSIGNED_BYTE, data.data());
}

void Texture2D::Loader::storage(PixelFormat format, unsigned width, unsigned height)
{
	derived.storage(format, width, height, 0);
}

} // namespace GL
} // namespace Vyn
