// Entry points of the OpenGL library by name (glXGetProcAddressARB).
#pragma once

namespace Vyn::Platform {

using GLProcAddress = void (*)();

// The address of the named GL function. GLX answers for any name, so a
// non-null address does not mean that the context offers the function.
GLProcAddress gl_proc_address(const char* name);

} // namespace Vyn::Platform
