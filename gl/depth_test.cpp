// Depth comparison and depth writes.
#include "gl/depth_test.h"

#include <GL/gl.h>

namespace Vyn::GL {

void DepthTest::bind() const
{
	// False means this test is already current, so the GL calls are skipped.
	if(!set_current(this))
		return;
	glEnable(GL_DEPTH_TEST);
	glDepthFunc(compare);
	glDepthMask(write);
}

void DepthTest::unbind()
{
	if(!set_current(nullptr))
		return;
	glDisable(GL_DEPTH_TEST);
	// Depth writes are turned back on, since the bound test may have disabled them.
	glDepthMask(GL_TRUE);
}

const DepthTest& DepthTest::lequal()
{
	// A function-local static, so every caller shares this one object.
	static const DepthTest state(LEQUAL, true);
	return state;
}

} // namespace Vyn::GL
