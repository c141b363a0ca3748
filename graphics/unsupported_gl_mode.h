// The exception for OpenGL options that no context can be made for.
#pragma once

#include <stdexcept>

#include "graphics/gl_options.h"

namespace Vyn::Graphics {

// The message lists the options:
// "{ .alpha=false, .stencil=false, .doublebuffer=true, .multisample=0, .forward_compatible=false, .gl_version=0.0 }".
class unsupported_gl_mode: public std::runtime_error
{
public:
	explicit unsupported_gl_mode(const GLOptions& options);
};

} // namespace Vyn::Graphics
