// The OpenGL rendering context of a window.
#pragma once

#include <memory>

#include <sigc++/signal.h>

#include "core/non_copyable.h"
#include "graphics/gl_options.h"
#include "graphics/unsupported_gl_mode.h"

namespace Vyn::Graphics {

class Display;
class Window;

// Made current on the constructing thread and kept current until destroyed;
// every GL call relies on it. The window must outlive it, and every GL object
// must be gone before it. Main thread only.
class GLContext: private NonCopyable
{
public:
	struct Private;

	// Emitted by swap_buffers before the swap, while the back buffer still
	// holds the finished frame (it is undefined after the swap).
	sigc::signal<void()> signal_swap;

private:
	Display& display;
	Window& window;
	std::unique_ptr<Private> priv;

public:
	// Picks a framebuffer configuration for the options (preferring the
	// window's visual) and makes the plain context, or with a version or
	// forward compatibility one through glXCreateContextAttribsARB. Throws
	// unsupported_gl_mode when no configuration fits, the attribute path is
	// missing or the server refuses the context; nothing is left made then.
	GLContext(Window& window, const GLOptions& options = GLOptions());
	~GLContext();

	// Emits signal_swap, then presents the back buffer.
	void swap_buffers();
	// Vertical blanks per buffer swap. Throws std::runtime_error
	// "wglSwapIntervalEXT not found" when the screen offers no swap control.
	void set_swap_interval(int interval);
	// Does nothing: the default framebuffer follows the window by itself.
	void window_resized(unsigned width, unsigned height);

	// The native part.
	const Private& get_private() const { return *priv; }
};

} // namespace Vyn::Graphics
