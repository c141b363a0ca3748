// The unpack state: storing, sending and the size of the client data it describes.
#include "gl/pixel_store.h"

#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/pixel_format.h"

namespace Vyn {
namespace GL {

namespace {

// Bits for update_parameter's mask, which can be combined: SOURCE_SIZE|ALIGNMENT is 5.
enum Parameter
{
	SOURCE_SIZE = 1,
	SKIP = 2,
	ALIGNMENT = 4
};

// A check that throws leaves the static unbuilt, so the extension is checked again on the next
// call.
void require_unpack_subimage()
{
	static ExtensionRequirement requirement(EXT_unpack_subimage);
}

void require_texture3d()
{
	static ExtensionRequirement requirement(EXT_texture3D);
}

} // namespace

PixelStore PixelStore::from_image(const Graphics::Image& image)
{
	PixelStore store;
	const unsigned components = get_component_count(pixelformat_from_graphics(image.format));
	// The stride is divided by the transfer format's component count, so for one-byte components
	// an RGB stride of 30 gives a row length of 10 pixels.
	store.set_source_size(image.stride/components, 0);
	// x & -x keeps only the lowest set bit: a stride of 12 gives 4 and a stride of 30 gives 2; a
	// stride of 40 gives 8, the cap on the next line.
	const unsigned lowest_bit = image.stride & -image.stride;
	store.set_alignment(lowest_bit<8 ? lowest_bit : 8);
	return store;
}

void PixelStore::set_source_size(unsigned row_length_, unsigned image_height_)
{
	// The check comes before any store, so a throw leaves the object unchanged.
	require_unpack_subimage();
	row_length = row_length_;
	image_height = image_height_;
	update_parameter(SOURCE_SIZE);
}

void PixelStore::set_skip(unsigned pixels, unsigned rows, unsigned images)
{
	require_unpack_subimage();
	// GL_EXT_texture3D is needed only when images are actually skipped.
	if(images)
		require_texture3d();
	skip_pixels = pixels;
	skip_rows = rows;
	skip_images = images;
	update_parameter(SKIP);
}

void PixelStore::set_alignment(unsigned alignment_)
{
	alignment = alignment_;
	update_parameter(ALIGNMENT);
}

void PixelStore::update_parameter(unsigned mask) const
{
	// When the object is not current the values are only stored; bind sends them later.
	if(current()!=this)
		return;

	const bool texture3d = static_cast<bool>(EXT_texture3D);
	if(mask&SOURCE_SIZE)
	{
		glPixelStorei(GL_UNPACK_ROW_LENGTH, row_length);
		if(texture3d)
			glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, image_height);
	}
	if(mask&SKIP)
	{
		glPixelStorei(GL_UNPACK_SKIP_PIXELS, skip_pixels);
		glPixelStorei(GL_UNPACK_SKIP_ROWS, skip_rows);
		if(texture3d)
			glPixelStorei(GL_UNPACK_SKIP_IMAGES, skip_images);
	}
	if(mask&ALIGNMENT)
		glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

void PixelStore::bind() const
{
	// set_current returns false when this object is current already, and then nothing needs
	// sending.
	if(!set_current(this))
		return;

	const bool texture3d = static_cast<bool>(EXT_texture3D);
	glPixelStorei(GL_UNPACK_ROW_LENGTH, row_length);
	if(texture3d)
		glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, image_height);
	glPixelStorei(GL_UNPACK_SKIP_PIXELS, skip_pixels);
	glPixelStorei(GL_UNPACK_SKIP_ROWS, skip_rows);
	if(texture3d)
		glPixelStorei(GL_UNPACK_SKIP_IMAGES, skip_images);
	glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

} // namespace GL
} // namespace Vyn
