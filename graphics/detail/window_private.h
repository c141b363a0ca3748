// The native part of a window.
#pragma once

#include "graphics/window.h"
#include "platform/display_server.h"

namespace Vyn::Graphics {

struct Window::Private
{
	// The pointer was last reported inside the client area.
	bool cursor_in_client = false;
	bool cursor_visible = true;
	Platform::WindowHandle handle = 0;
};

} // namespace Vyn::Graphics
