/*
 * Checks the GL state helpers against a real context: capability switches are read back through
 * glIsEnabled, and integer queries cover context, shader and program state.
 */
#include "gl/state.h"

#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using StateGLTest = Vyn::Test::GLTest;

TEST_F(StateGLTest, Capabilities)
{
	GL::enable(GL_DEPTH_TEST);
	EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
	// set_enabled turns the capability off when passed false and back on when passed true.
	GL::set_enabled(GL_DEPTH_TEST, false);
	EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
	GL::set_enabled(GL_DEPTH_TEST, true);
	EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
	GL::disable(GL_DEPTH_TEST);
	EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(StateGLTest, IntegerQueries)
{
	// GL_LESS is GL's initial depth function, and GL guarantees a maximum texture size of at least
	// 64.
	EXPECT_EQ(GL::get_i(GL_DEPTH_FUNC), GL_LESS);
	EXPECT_GE(GL::get_i(GL_MAX_TEXTURE_SIZE), 64);

	// The requirement covers the shader entry points used below; both objects are deleted at the
	// end so none carry over to later tests.
	GL::ExtensionRequirement shaders(GL::ARB_shader_objects);
	const unsigned shader = GL::glCreateShader(GL_VERTEX_SHADER);
	const unsigned program = GL::glCreateProgram();
	EXPECT_EQ(GL::get_shader_i(shader, GL_SHADER_TYPE), GL_VERTEX_SHADER);
	EXPECT_EQ(GL::get_program_i(program, GL_ATTACHED_SHADERS), 0);
	GL::glAttachShader(program, shader);
	// Attaching the one shader raises the count from 0 to 1.
	EXPECT_EQ(GL::get_program_i(program, GL_ATTACHED_SHADERS), 1);
	GL::glDeleteProgram(program);
	GL::glDeleteShader(shader);
}

} // namespace
