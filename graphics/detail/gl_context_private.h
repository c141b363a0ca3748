// The native part of a GL context.
#pragma once

#include <memory>

#include <sigc++/sigc++.h>

#include "graphics/gl_context.h"
#include "platform/glx_context.h"

namespace Vyn::Graphics {

struct GLContext::Private
{
	std::unique_ptr<Platform::GLXWindowContext> context;
	sigc::connection resize_connection;
};

} // namespace Vyn::Graphics
