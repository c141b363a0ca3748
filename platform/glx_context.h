// An OpenGL context on a window of the X display server (GLX).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/display_server.h"

namespace Vyn::Platform {

struct GLContextRequest
{
	// At least some alpha and stencil bits; depth bits are always asked for.
	bool alpha = false;
	bool stencil = false;
	bool doublebuffer = true;
	// The list for glXCreateContextAttribsARB, ending in 0; none: the plain context.
	std::optional<std::vector<int>> attributes;
};

// Current on the calling thread from creation to destruction. Main thread only.
class GLXWindowContext
{
public:
	// Null when no framebuffer configuration fits the request (one with the
	// window's visual is preferred, else the window's own is taken), when the
	// screen lacks GLX_ARB_create_context for an attribute list, or when the
	// server refuses the context or making it current (its protocol errors are
	// trapped); what was made on the way is released. The server must be the
	// X display server.
	static std::unique_ptr<GLXWindowContext> create(DisplayServer& server, WindowHandle window,
		const GLContextRequest& request);
	// Makes no context current and destroys this one.
	~GLXWindowContext();
	GLXWindowContext(const GLXWindowContext&) = delete;
	GLXWindowContext& operator=(const GLXWindowContext&) = delete;

	void swap_buffers();
	// Through the first of GLX_EXT_swap_control, GLX_MESA_swap_control and
	// GLX_SGI_swap_control that the screen's GLX extension string names, read
	// on every call; false when it names none.
	bool set_swap_interval(int interval);
	// The window's GLX_SWAP_INTERVAL_EXT; meaningful with GLX_EXT_swap_control only.
	unsigned get_swap_interval() const;

private:
	struct Native;

	explicit GLXWindowContext(std::unique_ptr<Native> native);

	std::unique_ptr<Native> native;
};

} // namespace Vyn::Platform
