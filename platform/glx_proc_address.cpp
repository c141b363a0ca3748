/*
 * Looks GL entry points up by name through glXGetProcAddressARB.
 */
#include "platform/glx_proc_address.h"

#include <GL/glx.h>

namespace Vyn::Platform {

GLProcAddress gl_proc_address(const char* name)
{
	return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
}

} // namespace Vyn::Platform
