/*
 * Wraps one GL render buffer name, creating it through direct state access when that is available.
 * Every storage call goes through allocate, which swaps in a sized format where needed and checks
 * that the format is supported. It then records the size and sets storage either by name or with
 * the buffer bound.
 */
#include "gl/renderbuffer.h"

#include <stdexcept>

#include "gl/binding_guard.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/state.h"

namespace Vyn::GL {

namespace {

// The GL wants sized formats where GL_OES_required_internalformat offers them.
PixelFormat storage_format(PixelFormat format)
{
	if(!get_component_size(format) && OES_required_internalformat)
		return get_sized_pixelformat(format);
	return format;
}

} // namespace

Renderbuffer::Renderbuffer()
{
	// As a function-local static it is checked at the first construction, and checked again at the
	// next one if that check throws.
	static ExtensionRequirement framebuffers(EXT_framebuffer_object);
	if(ARB_direct_state_access)
		glCreateRenderbuffers(1, &id);
	else
		glGenRenderbuffers(1, &id);
}

Renderbuffer::~Renderbuffer()
{
	glDeleteRenderbuffers(1, &id);
}

void Renderbuffer::storage(PixelFormat format, unsigned width_, unsigned height_)
{
	allocate(0, format, width_, height_);
}

void Renderbuffer::storage_multisample(unsigned samples, PixelFormat format, unsigned width_, unsigned height_)
{
	// Zero samples skip both the extension requirement and the limit, giving plain storage.
	if(samples)
	{
		static ExtensionRequirement multisample(EXT_framebuffer_multisample);
		if(samples > get_max_samples())
			throw std::out_of_range("Renderbuffer::storage_multisample");
	}
	allocate(samples, format, width_, height_);
}

void Renderbuffer::allocate(unsigned samples, PixelFormat format, unsigned width_, unsigned height_)
{
	format = storage_format(format);
	require_pixelformat(format);
	width = width_;
	height = height_;
	if(ARB_direct_state_access)
	{
		if(samples)
			glNamedRenderbufferStorageMultisample(id, samples, format, width, height);
		else
			glNamedRenderbufferStorage(id, format, width, height);
	}
	else
	{
		BindingGuard<Renderbuffer> bound(this);
		if(samples)
			glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
		else
			glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
	}
}

unsigned Renderbuffer::get_max_samples()
{
	static const unsigned max_samples = EXT_framebuffer_multisample ? get_i(GL_MAX_SAMPLES) : 0;
	return max_samples;
}

void Renderbuffer::bind() const
{
	// The GL call is made only when set_current reports a change of the current buffer.
	if(set_current(this))
		glBindRenderbuffer(GL_RENDERBUFFER, id);
}

void Renderbuffer::unbind()
{
	if(set_current(nullptr))
		glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

} // namespace Vyn::GL
