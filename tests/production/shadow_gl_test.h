// Test helpers for the production's shadowed drawing: the check for depth
// textures in framebuffers, and the colour read back at the window's centre.
#pragma once

#include <array>

#include <GL/gl.h>

#include "gl/extensions.h"
#include "tests/support/gl_test.h"

namespace ProductionTest {

// Skips the test without framebuffer objects and depth comparison; the caller checks IsSkipped.
inline void require_shadow_support()
{
	VYN_REQUIRE_GL_EXTENSION(Vyn::GL::EXT_framebuffer_object);
	VYN_REQUIRE_GL_EXTENSION(Vyn::GL::ARB_shadow);
}

// r, g, b of the pixel at the centre of the viewport.
inline std::array<int, 3> centre_colour()
{
	GLint viewport[4] = { };
	glGetIntegerv(GL_VIEWPORT, viewport);
	unsigned char rgba[4] = { };
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(viewport[0]+viewport[2]/2, viewport[1]+viewport[3]/2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
	return { rgba[0], rgba[1], rgba[2] };
}

} // namespace ProductionTest
