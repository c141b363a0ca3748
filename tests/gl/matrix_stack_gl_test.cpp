/*
 * Tests the legacy projection and modelview MatrixStack objects against a live GL context. Each
 * stack mirrors its top into GL with glLoadMatrixf, and calls glMatrixMode only when the stack
 * being loaded differs from the previous one; GLCallRecorder counts these calls and glGetFloatv
 * reads the results back. The fixture resets both tops to identity on tear down. The core test
 * checks that without the legacy extension the loads throw, while the stack still keeps the new
 * top.
 */
#include <GL/gl.h>

#include "gl/camera.h"
#include "gl/extensions.h"
#include "gl/matrix_stack.h"
#include "gl/state.h"
#include "gl/unsupported_extension.h"
#include "tests/support/gl_calls.h"
#include "tests/gl/legacy_gl_test.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using GL::Matrix;
using GL::MatrixStack;
using Vyn::Test::GLCallRecorder;
using Calls = std::vector<std::string>;
using Vector3 = Matrix::Vector3;

class LegacyMatrixStackGLTest: public Vyn::Test::LegacyGLTest
{
protected:
	void TearDown() override
	{
		if(GL::VYN_legacy_features)
		{
			// Projection is reset first, so modelview is the last stack loaded when the next test
			// starts.
			MatrixStack::legacy_projection().set_top(Matrix());
			MatrixStack::legacy_modelview().set_top(Matrix());
		}
		LegacyGLTest::TearDown();
	}
};

Matrix gl_matrix(GLenum name)
{
	float values[16] = { };
	glGetFloatv(name, values);
	return Matrix(values);
}

void expect_equal(const Matrix& actual, const Matrix& expected)
{
	for(unsigned e=0; e<16; ++e)
		EXPECT_EQ(actual[e], expected[e]) << "element " << e;
}

TEST_F(LegacyMatrixStackGLTest, SelectsTheMatrixModeOnlyWhenItChanges)
{
	MatrixStack& modelview = MatrixStack::legacy_modelview();
	MatrixStack& projection = MatrixStack::legacy_projection();
	const Matrix moved = Matrix::translation(Vector3(1, 2, 3));
	const Matrix flat = Matrix::ortho_symmetric(4, 2);

	// This runs before the recorder exists, so modelview is already the selected mode and the
	// first recorded call is a bare glLoadMatrixf.
	modelview.set_top(Matrix());
	GLCallRecorder calls;
	modelview.set_top(moved);
	modelview *= moved;
	projection.set_top(flat);
	projection.multiply(moved);
	modelview.set_top(moved);
	// set_top and *= on modelview give two loads. Switching to projection adds glMatrixMode before
	// its set_top, and multiply adds one more load. Returning to modelview adds a second
	// glMatrixMode.
	EXPECT_EQ(calls.get_calls(), (Calls{ "glLoadMatrixf", "glLoadMatrixf", "glMatrixMode", "glLoadMatrixf",
		"glLoadMatrixf", "glMatrixMode", "glLoadMatrixf" }));
	EXPECT_EQ(GL::get_i(GL_MATRIX_MODE), GL_MODELVIEW);
	expect_equal(gl_matrix(GL_MODELVIEW_MATRIX), moved);
	// multiply puts its argument on the right, giving flat*moved.
	expect_equal(gl_matrix(GL_PROJECTION_MATRIX), flat*moved);
}

TEST_F(LegacyMatrixStackGLTest, PopLoadsTheTopBelow)
{
	MatrixStack& modelview = MatrixStack::legacy_modelview();
	const Matrix moved = Matrix::translation(Vector3(1, 2, 3));
	modelview.set_top(moved);

	GLCallRecorder calls;
	modelview.push();
	EXPECT_TRUE(calls.get_calls().empty()) << "push leaves the GL alone";
	modelview.set_top(Matrix::scaling(Vector3(2, 2, 2)));
	modelview.pop();
	// One load comes from the scaling set_top and one from pop restoring the top below.
	EXPECT_EQ(calls.count("glLoadMatrixf"), 2u);
	expect_equal(gl_matrix(GL_MODELVIEW_MATRIX), moved);

	calls.clear();
	modelview.push();
	modelview.pop();
	EXPECT_EQ(calls.get_calls(), (Calls{ "glLoadMatrixf" })) << "the unchanged top is loaded again";
}

TEST_F(LegacyMatrixStackGLTest, CameraLoadsItsMatrices)
{
	GL::Camera camera;
	camera.set_position(Vector3(1, 2, 5));
	camera.set_depth_clip(1, 20);
	// load_legacy_matrices fills both stacks, so the projection stack's top matches the camera as
	// well as GL.
	camera.load_legacy_matrices();
	expect_equal(gl_matrix(GL_PROJECTION_MATRIX), camera.get_projection_matrix());
	expect_equal(gl_matrix(GL_MODELVIEW_MATRIX), camera.get_view_matrix());
	expect_equal(MatrixStack::legacy_projection().top(), camera.get_projection_matrix());
}

using CoreProfileGLTest = Vyn::Test::GLTest;

TEST_F(CoreProfileGLTest, LegacyMatrixStacksNeedTheFixedFunctionPipeline)
{
	if(GL::VYN_legacy_features)
		GTEST_SKIP() << "the context has GL_VYN_legacy_features";
	MatrixStack& projection = MatrixStack::legacy_projection();
	const Matrix flat = Matrix::ortho_symmetric(4, 2);
	try
	{
		projection.set_top(flat);
		FAIL() << "no exception";
	}
	catch(const GL::unsupported_extension& e)
	{
		// The exception's message is the name of the missing extension.
		EXPECT_STREQ(e.what(), "GL_VYN_legacy_features");
	}
	// The stack keeps the new top even though loading it into GL threw.
	expect_equal(projection.top(), flat);
	EXPECT_THROW(GL::Camera().load_legacy_matrices(), GL::unsupported_extension);
	EXPECT_THROW(projection.set_top(Matrix()), GL::unsupported_extension);
}

} // namespace
