/*
 * Builds the exception's message from every field of the requested GL options, so a failed context
 * reports exactly what was asked.
 */
#include "graphics/unsupported_gl_mode.h"

#include "strings/format.h"

namespace Vyn::Graphics {

unsupported_gl_mode::unsupported_gl_mode(const GLOptions& options):
	std::runtime_error(format(
		"{ .alpha=%s, .stencil=%s, .doublebuffer=%s, .multisample=%d, .forward_compatible=%s, .gl_version=%d.%d }",
		options.alpha, options.stencil, options.doublebuffer, options.multisample, options.forward_compatible,
		options.gl_version.major, options.gl_version.minor))
{ }

} // namespace Vyn::Graphics
