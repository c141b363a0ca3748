#include "gl/post_processor.h"

#include <gtest/gtest.h>

#include "gl/vertex_shader.h"
#include "gl/state.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using PostProcessorGLTest = Vyn::Test::GLTest;

TEST_F(PostProcessorGLTest, TheFullscreenVertexShaderIsSharedAndCompiled)
{
	const GL::VertexShader& shader = GL::PostProcessor::get_fullscreen_vertex_shader();
	EXPECT_EQ(&shader, &GL::PostProcessor::get_fullscreen_vertex_shader());
	EXPECT_TRUE(shader.is_compiled());
	// The length counts the terminating null.
	EXPECT_EQ(GL::get_shader_i(shader.get_id(), GL_SHADER_SOURCE_LENGTH), 117);
}

} // namespace
