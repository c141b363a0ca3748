/*
 * Runs against a real GL context to check that PostProcessor hands out one shared, compiled
 * fullscreen vertex shader and one shared quad mesh with a single strip batch.
 */
#include "gl/post_processor.h"

#include <gtest/gtest.h>

#include <vector>

#include "gl/mesh.h"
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

TEST_F(PostProcessorGLTest, TheFullscreenQuadIsOneSharedStripOverClipSpace)
{
	const GL::Mesh& quad = GL::PostProcessor::get_fullscreen_quad();
	EXPECT_EQ(&quad, &GL::PostProcessor::get_fullscreen_quad());
	const GL::VertexArray& vertices = quad.get_vertices();
	ASSERT_EQ(vertices.get_stride(), 2u);
	// Four 2-float vertices, top-left, bottom-left, top-right, bottom-right, so the strip's
	// triangles 0-1-2 and 1-2-3 cover clip space from -1 to 1.
	EXPECT_EQ(vertices.get_data(), (std::vector<float>{ -1, 1, -1, -1, 1, 1, 1, -1 }));
	ASSERT_EQ(quad.get_batches().size(), 1u);
	const GL::Batch& strip = quad.get_batches()[0];
	EXPECT_EQ(strip.get_type(), GL::TRIANGLE_STRIP);
	ASSERT_EQ(strip.size(), 4u);
	for(unsigned i = 0; i < 4; ++i)
		EXPECT_EQ(strip.get_index(i), i);
}

} // namespace
