/*
 * Checks that unsupported_gl_mode's message lists each GLOptions field in a fixed order, with the
 * version as major.minor, both for the defaults and with every field changed.
 */
#include "graphics/unsupported_gl_mode.h"

#include <gtest/gtest.h>

namespace {

using Vyn::Graphics::GLOptions;
using Vyn::Graphics::unsupported_gl_mode;

TEST(UnsupportedGLMode, ListsTheOptions)
{
	EXPECT_STREQ(unsupported_gl_mode(GLOptions()).what(),
		"{ .alpha=false, .stencil=false, .doublebuffer=true, .multisample=0, .forward_compatible=false, .gl_version=0.0 }");

	GLOptions options;
	options.alpha = true;
	options.stencil = true;
	options.doublebuffer = false;
	options.multisample = 16;
	options.forward_compatible = true;
	// Minor 30 prints as "30", so the version reads 3.30.
	options.gl_version = { 3, 30 };
	EXPECT_STREQ(unsupported_gl_mode(options).what(),
		"{ .alpha=true, .stencil=true, .doublebuffer=false, .multisample=16, .forward_compatible=true, .gl_version=3.30 }");
}

} // namespace
