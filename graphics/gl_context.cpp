/*
 * Creates a window's GLX context from its options, using the display's server and the window's
 * native handle. The context stays tied to the window's resize signal until it is destroyed.
 */
#include "graphics/gl_context.h"

#include <stdexcept>

#include "graphics/detail/context_attributes.h"
#include "graphics/detail/display_private.h"
#include "graphics/detail/gl_context_private.h"
#include "graphics/detail/window_private.h"
#include "graphics/display.h"
#include "graphics/window.h"

namespace Vyn::Graphics {

GLContext::GLContext(Window& window_, const GLOptions& options):
	display(window_.get_display()),
	window(window_),
	priv(std::make_unique<Private>())
{
	Platform::GLContextRequest request;
	request.alpha = options.alpha;
	request.stencil = options.stencil;
	request.doublebuffer = options.doublebuffer;
	request.attributes = Detail::context_attributes(options);
	priv->context = Platform::GLXWindowContext::create(*display.get_private().server, window.get_private().handle,
		request);
	// A null context means no configuration or context could be made; the exception text lists the
	// options asked for.
	if(!priv->context)
		throw unsupported_gl_mode(options);
	// Connected only after creation has succeeded, so a throw above leaves no connection behind.
	priv->resize_connection = window.signal_resize.connect(sigc::mem_fun(*this, &GLContext::window_resized));
}

GLContext::~GLContext()
{
	// Disconnects so the window's signal no longer calls into this context once it is gone.
	priv->resize_connection.disconnect();
}

void GLContext::swap_buffers()
{
	signal_swap.emit();
	priv->context->swap_buffers();
}

void GLContext::set_swap_interval(int interval)
{
	if(!priv->context->set_swap_interval(interval))
		throw std::runtime_error("wglSwapIntervalEXT not found");
}

void GLContext::window_resized(unsigned, unsigned)
{ }

} // namespace Vyn::Graphics
