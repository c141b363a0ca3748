// A scissor box in window pixels.
#include "gl/scissor_test.h"

#include <GL/gl.h>

namespace Vyn::GL {

void ScissorTest::bind() const
{
	if(!set_current(this))
		return;
	glEnable(GL_SCISSOR_TEST);
	glScissor(x, y, width, height);
}

void ScissorTest::unbind()
{
	if(!set_current(nullptr))
		return;
	glDisable(GL_SCISSOR_TEST);
}

} // namespace Vyn::GL
