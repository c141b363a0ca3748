// An OpenGL render buffer: an image that only a framebuffer draws into.
#pragma once

#include "core/non_copyable.h"
#include "gl/bindable.h"
#include "gl/pixel_format.h"

namespace Vyn::GL {

/* Owns one render buffer name. Storage is given before the buffer is attached
to a framebuffer; an unsized format becomes its default sized form where the
GL requires sized ones. */
class Renderbuffer: public Bindable<Renderbuffer>, private NonCopyable
{
public:
	// Requires GL_EXT_framebuffer_object (unsupported_extension).
	Renderbuffer();
	// Deletes the name; a current render buffer is unbound.
	~Renderbuffer();

	// Allocates single-sampled storage; throws unsupported_extension when the
	// format needs an extension the context lacks.
	void storage(PixelFormat format, unsigned width, unsigned height);
	// 0 samples is storage. Otherwise requires GL_EXT_framebuffer_multisample;
	// more than get_max_samples throws std::out_of_range
	// "Renderbuffer::storage_multisample".
	void storage_multisample(unsigned samples, PixelFormat format, unsigned width, unsigned height);
	// GL_MAX_SAMPLES, or 0 without GL_EXT_framebuffer_multisample; asked once.
	static unsigned get_max_samples();

	void bind() const;
	static void unbind();

	unsigned get_id() const { return id; }
	unsigned get_width() const { return width; }
	unsigned get_height() const { return height; }

private:
	void allocate(unsigned samples, PixelFormat format, unsigned width, unsigned height);

	unsigned id = 0;
	unsigned width = 0;
	unsigned height = 0;
};

} // namespace Vyn::GL
