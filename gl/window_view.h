// The view onto a window's own framebuffer, following the window's size and presenting each frame.
#pragma once

#include "gl/view.h"

namespace Vyn::Graphics {
class GLContext;
class Window;
} // namespace Vyn::Graphics

namespace Vyn::GL {

/* Draws into the system framebuffer.  On every resize of the window the
viewport and the aspect ratio of the camera and the synchronized cameras
follow.  The window and the context are not owned; the resize connection
ends with the view or with the window's signal, whichever goes first. */
class WindowView: public View
{
private:
	Graphics::Window& window;
	Graphics::GLContext& context;

public:
	// Runs the resize handler once with the window's current size.
	WindowView(Graphics::Window& window, Graphics::GLContext& context);

	// The window's current client size.
	unsigned get_width() const override;
	unsigned get_height() const override;

	// Renders as a View, then swaps the window's buffers.
	void render() override;

	Graphics::Window& get_window() const { return window; }
	Graphics::GLContext& get_context() const { return context; }

private:
	// Sets the viewport to the whole size, then passes the aspect ratio on.
	void window_resized(unsigned width, unsigned height);
};

} // namespace Vyn::GL
