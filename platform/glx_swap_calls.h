// The GLX calls behind the swap interval, replaceable by tests: Xvfb with Mesa
// names no swap control, and calling its functions regardless crashes.
#pragma once

namespace Vyn::Platform {

struct GLXSwapCalls
{
	// glXQueryExtensionsString of the screen.
	const char* (*query_extensions)(void* display, int screen);
	// glXSwapIntervalEXT, glXSwapIntervalMESA and glXSwapIntervalSGI.
	void (*swap_interval_ext)(void* display, unsigned long drawable, int interval);
	int (*swap_interval_mesa)(unsigned interval);
	int (*swap_interval_sgi)(int interval);
	// glXQueryDrawable with GLX_SWAP_INTERVAL_EXT.
	unsigned (*query_swap_interval)(void* display, unsigned long drawable);
};

// The calls in use: the real ones until a test assigns others.
GLXSwapCalls& glx_swap_calls();

} // namespace Vyn::Platform
