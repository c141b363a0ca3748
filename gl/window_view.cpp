/*
 * Ties a View to a window. The constructor connects the resize signal and runs the handler once,
 * so the viewport and the camera ratios match the window before the first frame; each render then
 * presents the frame by swapping the context's buffers.
 */
#include "gl/window_view.h"

#include "gl/framebuffer.h"
#include "graphics/gl_context.h"
#include "graphics/window.h"

namespace Vyn::GL {

WindowView::WindowView(Graphics::Window& window_, Graphics::GLContext& context_):
	View(Framebuffer::system()),
	window(window_),
	context(context_)
{
	window.signal_resize.connect(sigc::mem_fun(*this, &WindowView::window_resized));
	window_resized(window.get_width(), window.get_height());
}

unsigned WindowView::get_width() const
{
	return window.get_width();
}

unsigned WindowView::get_height() const
{
	return window.get_height();
}

void WindowView::render()
{
	View::render();
	context.swap_buffers();
}

void WindowView::window_resized(unsigned width, unsigned height)
{
	target.viewport(0, 0, width, height);
	update_aspect(width, height);
}

} // namespace Vyn::GL
