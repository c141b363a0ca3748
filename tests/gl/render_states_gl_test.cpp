/*
 * Checks depth test, scissor test and face culling against the state the GL reports. A call
 * recorder shows that binding a state which is already current sends no calls. The fixture unbinds
 * all three after each test, so the next test starts with them disabled.
 */
#include <GL/gl.h>

#include "gl/depth_test.h"
#include "gl/face_culling.h"
#include "gl/scissor_test.h"
#include "gl/state.h"
#include "tests/support/gl_calls.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using Vyn::Test::GLCallRecorder;
using Calls = std::vector<std::string>;

class RenderStatesGLTest: public Vyn::Test::GLTest
{
protected:
	void TearDown() override
	{
		GL::DepthTest::unbind();
		GL::ScissorTest::unbind();
		GL::FaceCulling::unbind();
		GLTest::TearDown();
	}
};

// Reads one boolean GL state, such as the depth write mask.
bool get_boolean(GLenum name)
{
	GLboolean value = GL_FALSE;
	glGetBooleanv(name, &value);
	return value;
}

TEST_F(RenderStatesGLTest, ScissorTestSetsItsBox)
{
	const GL::ScissorTest box(2, 3, 40, 50);
	box.bind();
	int values[4] = { };
	glGetIntegerv(GL_SCISSOR_BOX, values);
	EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
	EXPECT_EQ(values[0], 2);
	EXPECT_EQ(values[1], 3);
	EXPECT_EQ(values[2], 40);
	EXPECT_EQ(values[3], 50);

	GLCallRecorder calls;
	// The box is already current, so binding it again sends nothing. The three recorded calls all
	// come from the temporary: its enable and its box when bound, then its disable when it is
	// destroyed while still bound.
	box.bind();
	GL::ScissorTest().bind();
	EXPECT_EQ(calls.get_calls(), (Calls{ "glEnable", "glScissor", "glDisable" })) << "the temporary unbinds itself";
	EXPECT_EQ(GL::ScissorTest::current(), nullptr);
	EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(RenderStatesGLTest, FaceCullingSetsTheFrontFace)
{
	GL::FaceCulling::clockwise().bind();
	EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
	EXPECT_EQ(GL::get_i(GL_FRONT_FACE), GL_CW);
	EXPECT_EQ(GL::get_i(GL_CULL_FACE_MODE), GL_BACK);

	GLCallRecorder calls;
	// Rebinding the current culling sends nothing. The reverse culling sends only an enable and a
	// front face, with no glCullFace, and the front face flips to counter-clockwise.
	GL::FaceCulling::clockwise().bind();
	GL::FaceCulling::clockwise().get_reverse().bind();
	EXPECT_EQ(calls.get_calls(), (Calls{ "glEnable", "glFrontFace" }));
	EXPECT_EQ(GL::get_i(GL_FRONT_FACE), GL_CCW);
	GL::FaceCulling::unbind();
	EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(RenderStatesGLTest, DepthTestUnbindRestoresWrites)
{
	const GL::DepthTest no_writes(GL::GREATER, false);
	GLCallRecorder calls;
	no_writes.bind();
	// The second bind of the same state sends nothing.
	no_writes.bind();
	EXPECT_EQ(calls.get_calls(), (Calls{ "glEnable", "glDepthFunc", "glDepthMask" }));
	EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
	EXPECT_EQ(GL::get_i(GL_DEPTH_FUNC), GL_GREATER);
	EXPECT_FALSE(get_boolean(GL_DEPTH_WRITEMASK));

	calls.clear();
	// Unbinding disables the test and turns depth writes back on. A second unbind, with nothing
	// bound, sends nothing.
	GL::DepthTest::unbind();
	GL::DepthTest::unbind();
	EXPECT_EQ(calls.get_calls(), (Calls{ "glDisable", "glDepthMask" }));
	EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
	EXPECT_TRUE(get_boolean(GL_DEPTH_WRITEMASK));

	GL::DepthTest::lequal().bind();
	EXPECT_EQ(GL::get_i(GL_DEPTH_FUNC), GL_LEQUAL);
	EXPECT_EQ(&GL::DepthTest::lequal(), GL::DepthTest::current());
	// Back to the GL's comparison; the test dies bound and unbinds itself.
	const GL::DepthTest less;
	less.bind();
}

} // namespace
