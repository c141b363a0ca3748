/*
 * Tests AmbientOcclusion against GL, skipping below GLSL 1.30 after checking that construction
 * then throws. A Template loaded from text must set the target size and the shader uniforms, and
 * sample counts outside 1–32 are refused. Crease draws a floor meeting a wall into a depth
 * texture, which serves as a scene with a known crease. The effect must darken that crease, keep
 * output finite, and leave a white image untouched when darkness is 0.
 */
#include "gl/effects/ambient_occlusion.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "gl/camera.h"
#include "gl/depth_test.h"
#include "gl/effects/detail/occlusion_tables.h"
#include "gl/extensions.h"
#include "gl/framebuffer.h"
#include "gl/glsl/module_program.h"
#include "gl/mesh.h"
#include "gl/program.h"
#include "gl/render_target.h"
#include "gl/renderer.h"
#include "gl/unsupported_extension.h"
#include "gl/version.h"
#include "tests/gl/animation/load_text.h"
#include "tests/gl/effects/effect_uniforms.h"
#include "tests/gl/effects/post_processing.h"
#include "tests/gl/expect_error.h"
#include "tests/gl/render_fixture.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using GL::Testing::uniform_array;
using GL::Testing::uniform_floats;
using GL::Testing::uniform_int;
using Vyn::Test::expect_error;

class AmbientOcclusionGLTest: public GL::Testing::PostProcessingGLTest
{
protected:
	void SetUp() override
	{
		PostProcessingGLTest::SetUp();
		// The negated comparison also skips when the version is not ordered at or above 1.30. The
		// check runs only if the base class did not already skip.
		if(!IsSkipped() && !(GL::get_glsl_version()>=GL::Version(1, 30)))
		{
			// Refused when made, never a compile error when drawn.
			expect_error<GL::unsupported_extension>([]{ GL::AmbientOcclusion occlusion(16, 16); }, "GLSL 1.30");
			GTEST_SKIP() << "needs GLSL 1.30 for textureSize";
		}
	}
};

TEST_F(AmbientOcclusionGLTest, TemplatesMakeOcclusionAtTheDividedSize)
{
	GL::AmbientOcclusion::Template tmpl;
	GL::AmbientOcclusion::Template::Loader loader(tmpl);
	GL::Testing::load_text(loader, "samples 8; size_divisor 2; darkness 0.5;");
	std::unique_ptr<GL::AmbientOcclusion> occlusion(tmpl.create(1280, 720));
	const GL::Texture2D& target = occlusion->get_occlusion_target().get_target_texture(GL::RENDER_COLOR);
	// Divisor 2 turns 1280×720 into a 640×360 target.
	EXPECT_EQ(target.get_width(), 640u);
	EXPECT_EQ(target.get_height(), 360u);
	EXPECT_EQ(target.get_min_filter(), GL::LINEAR);

	const GL::ProgramData& data = occlusion->get_shader_data();
	EXPECT_EQ(uniform_int(data, "n_samples"), 8);
	std::vector<float> expected;
	for(const auto& point: GL::Detail::occlusion_sample_points(8))
		expected.insert(expected.end(), { point[0], point[1], point[2] });
	EXPECT_EQ(uniform_array(data, "sample_points", 8, 3), expected);
	EXPECT_EQ(uniform_floats(data, "darkness", 1)[0], 0.5f);
	// occlusion_radius, which the text does not set, still reads 0.5.
	EXPECT_EQ(uniform_floats(data, "occlusion_radius", 1)[0], 0.5f);
	for(const char* name: { "source", "depth", "occlusion", "rotate" })
		EXPECT_NO_THROW(data.get_uniform(name)) << name;
	EXPECT_EQ(uniform_int(data, "rotate"), 3);

	occlusion->set_n_samples(32);
	for(unsigned refused: { 0u, 33u })
		expect_error<std::out_of_range>([&]{ occlusion->set_n_samples(refused); }, "AmbientOcclusion::set_n_samples");
	// The refused counts never reach the shader data: n_samples keeps 32.
	EXPECT_EQ(uniform_int(data, "n_samples"), 32);

	tmpl.samples = 40;
	// create fails inside set_n_samples for 40 samples; the delete only runs if it returned.
	expect_error<std::out_of_range>([&]{ delete tmpl.create(64, 64); }, "AmbientOcclusion::set_n_samples");
}

// A floor (y = 0) meeting a wall (z = −2) seen from above the floor, drawn
// into a depth texture.
class Crease
{
public:
	static const unsigned size = 64;
	GL::Camera camera;
	GL::Texture2D depth;

	// The camera sits above the floor and 3 units in front of the wall, with near 0.5 and far 10.
	// With depth cleared and the test on, the texture keeps the nearest surface. The floor spans z
	// −2 to 4 and the wall y 0 to 8.
	Crease()
	{
		camera.set_position({ 0, 1.5f, 1 });
		camera.look_at({ 0, 0.5f, -2 });
		camera.set_field_of_view(1.2f);
		camera.set_aspect_ratio(1);
		camera.set_depth_clip(0.5f, 10);

		depth.storage(GL::DEPTH_COMPONENT, size, size, 1);
		depth.set_filter(GL::NEAREST);
		depth.set_wrap(GL::CLAMP_TO_EDGE);
		// The colour texture only serves this draw and is released when the constructor returns.
		GL::Texture2D color;
		color.storage(GL::RGBA8, size, size, 1);
		GL::Framebuffer framebuffer;
		framebuffer.attach(GL::COLOR_ATTACHMENT0, color, 0);
		framebuffer.attach(GL::DEPTH_ATTACHMENT, depth, 0);
		framebuffer.bind();
		glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
		const GL::DepthTest depth_test;
		depth_test.bind();
		{
			const auto planes = GL::Testing::load_mesh(
				"vertices VERTEX3 NORMAL3 { normal 0 1 0; vertex -8 0 -2; vertex -8 0 4; vertex 8 0 4; vertex 8 0 -2;"
				" normal 0 0 1; vertex -8 0 -2; vertex 8 0 -2; vertex 8 8 -2; vertex -8 8 -2; };"
				" batch TRIANGLES { indices 0 1 2 0 2 3 4 5 6 4 6 7; };");
			const GL::ModuleProgram program("singlepass.glsl");
			GL::Renderer renderer(&camera);
			renderer.set_shader_program(&program);
			planes->draw(renderer);
		}
		// Unbinding the depth test and framebuffer leaves later passes drawing to the default
		// framebuffer.
		GL::DepthTest::unbind();
		GL::Framebuffer::unbind();
	}

	// The window position of a world point.
	std::pair<unsigned, unsigned> pixel_of(float x, float y, float z) const
	{
		const auto ndc = camera.project(GL::Matrix::Vector3(x, y, z));
		// Maps normalised device x and y in [−1, 1] to [0, size), truncating: ndc 0 gives pixel
		// 32.
		return { static_cast<unsigned>((ndc[0]*0.5f+0.5f)*size), static_cast<unsigned>((ndc[1]*0.5f+0.5f)*size) };
	}
};

TEST_F(AmbientOcclusionGLTest, TheCreaseIsDarkerThanTheFlatMiddle)
{
	Crease scene;
	// A white RGBA source, so the output is the occlusion factor alone.
	std::vector<std::uint8_t> white(Crease::size*Crease::size*4, 255);
	const auto source = GL::Testing::byte_texture(Crease::size, Crease::size, white);
	const auto at = [&](const std::vector<float>& rgb, std::pair<unsigned, unsigned> p)
	{
		// process returns three floats per pixel, row by row; this reads the red one.
		return rgb[(p.second*Crease::size+p.first)*3];
	};
	// 0.05 from both surfaces at the crease, while the other two points sit well away from the
	// edge.
	const auto crease = scene.pixel_of(0, 0.05f, -1.95f);
	const auto floor = scene.pixel_of(0, 0, -0.2f);
	const auto wall = scene.pixel_of(0, 1.8f, -2);

	GL::AmbientOcclusion occlusion(Crease::size, Crease::size);
	const std::vector<float> occluded = GL::Testing::process(occlusion, *source, scene.depth,
		Crease::size, Crease::size, &scene.camera);
	for(const float value: occluded)
		ASSERT_TRUE(std::isfinite(value));
	// The crease must be darker than either flat region by more than 0.1.
	EXPECT_LT(at(occluded, crease), at(occluded, floor)-0.1f);
	EXPECT_LT(at(occluded, crease), at(occluded, wall)-0.1f);

	// Darkness 0 must give exactly 1.0 everywhere.
	occlusion.set_darkness(0.0f);
	const std::vector<float> unchanged = GL::Testing::process(occlusion, *source, scene.depth,
		Crease::size, Crease::size, &scene.camera);
	for(const float value: unchanged)
		ASSERT_EQ(value, 1.0f);
}

TEST_F(AmbientOcclusionGLTest, AnEmptyDepthLeavesTheImageFinite)
{
	// Depth 1 everywhere: the far plane, where the projections degenerate.
	GL::Texture2D depth;
	depth.storage(GL::DEPTH_COMPONENT, 8, 8, 1);
	depth.set_filter(GL::NEAREST);
	{
		GL::Framebuffer framebuffer;
		framebuffer.attach(GL::DEPTH_ATTACHMENT, depth, 0);
		framebuffer.clear(GL_DEPTH_BUFFER_BIT);
	}
	// Grey 128, so the output may never be brighter than 128/255, apart from a small tolerance,
	// and never negative.
	std::vector<std::uint8_t> grey(8*8*4, 128);
	const auto source = GL::Testing::byte_texture(8, 8, grey);
	GL::Camera camera;
	GL::AmbientOcclusion occlusion(8, 8);
	for(const float value: GL::Testing::process(occlusion, *source, depth, 8, 8, &camera))
	{
		ASSERT_TRUE(std::isfinite(value));
		EXPECT_GE(value, 0.0f);
		EXPECT_LE(value, 128/255.0f+1e-3f);
	}
}

} // namespace
