// The exception for a framebuffer that OpenGL does not accept.
#pragma once

#include <stdexcept>

#include "gl/framebuffer_status.h"

namespace Vyn::GL {

// The message is the status's text ("missing attachment", "0x8219").
class framebuffer_incomplete: public std::runtime_error
{
public:
	explicit framebuffer_incomplete(FramebufferStatus status);
};

} // namespace Vyn::GL
