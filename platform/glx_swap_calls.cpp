/*
 * Fills a table of plain functions that wrap GLX swap-interval calls; glx_context.cpp reaches them
 * through glx_swap_calls. Display and drawable arrive as void* and unsigned long and are cast back
 * to GLX types here. Each swap function looks its entry point up by name on every call.
 */
#include "platform/glx_swap_calls.h"

#include <GL/glx.h>
#include <GL/glxext.h>

#include "platform/glx_proc_address.h"

namespace Vyn::Platform {

namespace {

template<typename Function>
Function lookup(const char* name)
{
	return reinterpret_cast<Function>(gl_proc_address(name));
}

const char* query_extensions(void* display, int screen)
{
	return glXQueryExtensionsString(static_cast<::Display*>(display), screen);
}

void swap_interval_ext(void* display, unsigned long drawable, int interval)
{
	lookup<PFNGLXSWAPINTERVALEXTPROC>("glXSwapIntervalEXT")(static_cast<::Display*>(display), drawable, interval);
}

int swap_interval_mesa(unsigned interval)
{
	return lookup<PFNGLXSWAPINTERVALMESAPROC>("glXSwapIntervalMESA")(interval);
}

int swap_interval_sgi(int interval)
{
	return lookup<PFNGLXSWAPINTERVALSGIPROC>("glXSwapIntervalSGI")(interval);
}

unsigned query_swap_interval(void* display, unsigned long drawable)
{
	unsigned interval = 0;
	// interval starts at 0, and that value is returned if the query does not set it.
	glXQueryDrawable(static_cast<::Display*>(display), drawable, GLX_SWAP_INTERVAL_EXT, &interval);
	return interval;
}

} // namespace

GLXSwapCalls& glx_swap_calls()
{
	// The function-local static is built on the first call, and every caller gets the same table.
	static GLXSwapCalls calls = { query_extensions, swap_interval_ext, swap_interval_mesa, swap_interval_sgi,
		query_swap_interval };
	return calls;
}

} // namespace Vyn::Platform
