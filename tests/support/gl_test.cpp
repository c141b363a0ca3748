#include "tests/support/gl_test.h"

#include <GL/gl.h>

namespace Vyn::Test {

void expect_no_gl_error(const std::string& step)
{
	// Bounded: without a context glGetError may keep answering.
	for(int i = 0; i<16; ++i)
	{
		const GLenum error = glGetError();
		if(error==GL_NO_ERROR)
			return;
		ADD_FAILURE() << "GL error 0x" << std::hex << error << " " << step;
	}
}

} // namespace Vyn::Test
