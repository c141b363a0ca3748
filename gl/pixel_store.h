// The client-side unpack state under which pixel data is handed to the GL.
#pragma once

#include <cstdint>

#include "gl/default_bindable.h"
#include "graphics/image.h"

namespace Vyn {
namespace GL {

/* The default object holds the GL's initial unpack state. Setters store their
values and send them at once only while the object is current; binding sends
every value with glPixelStorei. */
class PixelStore: public DefaultBindable<PixelStore>
{
private:
	std::uint32_t row_length = 0;
	std::uint32_t image_height = 0;
	std::uint32_t skip_pixels = 0;
	std::uint32_t skip_rows = 0;
	std::uint32_t skip_images = 0;
	std::uint32_t alignment = 4;

public:
	PixelStore() = default;

	/* The unpack state of the image's rows: row length the stride in pixels of
	its transfer format, alignment the stride's lowest set bit up to 8. Throws
	as set_source_size and as pixelformat_from_graphics. */
	static PixelStore from_image(const Graphics::Image& image);

	// Both throw unsupported_extension, changing nothing, without
	// GL_EXT_unpack_subimage; image height and skip images go to the GL only
	// with GL_EXT_texture3D, and skipping images needs it.
	void set_source_size(unsigned row_length, unsigned image_height);
	void set_skip(unsigned pixels, unsigned rows, unsigned images);
	void set_alignment(unsigned alignment);

	unsigned get_row_length() const { return row_length; }
	unsigned get_image_height() const { return image_height; }
	unsigned get_skip_pixels() const { return skip_pixels; }
	unsigned get_skip_rows() const { return skip_rows; }
	unsigned get_skip_images() const { return skip_images; }
	unsigned get_alignment() const { return alignment; }

	// Sends, while current: 1 the row length (and image height), 2 the skips,
	// 4 the alignment.
	void update_parameter(unsigned mask) const;

	// Nothing when current already; otherwise sends every value.
	void bind() const;
};

} // namespace GL
} // namespace Vyn
