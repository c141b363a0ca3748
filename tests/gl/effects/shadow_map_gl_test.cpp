/*
 * Exercises a shadow-mapping effect on a live GL context: the defaults of its depth texture and
 * darkness uniform, the argument checks of its setters, one depth pass per frame, recovery when
 * the content throws mid-pass, and the texture unit and uniforms it lends its content in each
 * pass. RecordingContent serves as the content and keeps, per pass tag, how often it was drawn and
 * the renderer state seen at its latest draw. BoxOnPlane is a real scene whose pixels are read
 * back from an offscreen framebuffer to measure the shadow. The frame tests call setup_frame
 * before render and finish_frame after.
 */
#include "gl/effects/shadow_map.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "gl/camera.h"
#include "gl/depth_test.h"
#include "gl/extensions.h"
#include "gl/glsl/module_program.h"
#include "gl/light.h"
#include "gl/lighting.h"
#include "gl/material.h"
#include "gl/mesh.h"
#include "gl/program.h"
#include "gl/renderer.h"
#include "gl/tex_unit.h"
#include "tests/gl/effects/effect_uniforms.h"
#include "tests/gl/expect_error.h"
#include "tests/gl/render_fixture.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using GL::Testing::matrix_floats;
using GL::Testing::uniform_floats;
using GL::Testing::uniform_int;
using Vyn::Test::expect_error;

class ShadowMapGLTest: public Vyn::Test::GLTest
{
protected:
	// Each requirement is checked only while the test still runs, so a skip from the base setup or
	// the first extension is not followed by another check.
	void SetUp() override
	{
		GLTest::SetUp();
		if(!IsSkipped())
			VYN_REQUIRE_GL_EXTENSION(GL::EXT_framebuffer_object);
		if(!IsSkipped())
			VYN_REQUIRE_GL_EXTENSION(GL::ARB_shadow);
	}
};

// Counts its draws per pass and records what the renderer held at the last one.
struct RecordingContent: GL::Renderable
{
	// Keyed by pass tag; the counters written from render are mutable because render is const.
	mutable std::map<GL::Tag, unsigned> draws;
	unsigned setups = 0;
	unsigned finishes = 0;
	// Makes render throw in the shadow pass, after the draw has been counted.
	bool fail_in_shadow_pass = false;
	// Together with the next two fields, overwritten on every render call whatever the tag, so
	// they describe the latest draw only.
	mutable unsigned data_depth = 0;
	mutable unsigned unit_base = 0;
	mutable const GL::Texture* on_top_unit = nullptr;

	void setup_frame(GL::Renderer&) override { ++setups; }
	void finish_frame() override { ++finishes; }

	void render(GL::Renderer& renderer, const GL::Tag& tag) const override
	{
		// Counting comes before the throw, so a failed shadow draw still counts; the recovery test
		// relies on this when it expects two draws.
		++draws[tag];
		if(fail_in_shadow_pass && tag==GL::Tag("shadow"))
			throw std::runtime_error("content failed");
		data_depth = renderer.get_state().data_stack_depth;
		unit_base = renderer.get_state().reserved_unit_base;
		// The highest texture unit is where the effect binds its depth texture during the passes
		// it enables, as the pass test checks.
		on_top_unit = GL::Texture::current(GL::TexUnit::get_n_units()-1);
	}
};

// The depth texture comes out square at the requested size, linearly filtered, clamped and with
// LEQUAL comparison enabled; darkness starts at 0.7.
TEST_F(ShadowMapGLTest, MakesASquareComparingDepthTexture)
{
	RecordingContent content;
	GL::Light light;
	GL::ShadowMap shadow_map(256, content, light);
	const GL::Texture2D& depth = shadow_map.get_depth_texture();
	EXPECT_EQ(depth.get_width(), 256u);
	EXPECT_EQ(depth.get_height(), 256u);
	EXPECT_EQ(GL::get_unsized_pixelformat(depth.get_format()), GL::DEPTH_COMPONENT);
	EXPECT_EQ(depth.get_min_filter(), GL::LINEAR);
	EXPECT_EQ(depth.get_wrap_s(), GL::CLAMP_TO_EDGE);
	EXPECT_EQ(depth.get_wrap_t(), GL::CLAMP_TO_EDGE);
	EXPECT_TRUE(depth.get_compare_enabled());
	EXPECT_EQ(depth.get_compare_func(), GL::LEQUAL);
	EXPECT_EQ(uniform_floats(shadow_map.get_shader_data(), "shadow_darkness", 1)[0], 0.7f);
}

// Darkness must lie in [0, 1] inclusive, the depth bias must not be negative, and the radius must
// be positive and finite; NaN fails every check, and each refusal throws invalid_argument whose
// message is the method name.
TEST_F(ShadowMapGLTest, SettersRefuseWhatIsOutOfRange)
{
	RecordingContent content;
	GL::Light light;
	GL::ShadowMap shadow_map(16, content, light);
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();

	for(float accepted: { 1.0f, 0.0f, 0.25f })
	{
		shadow_map.set_darkness(accepted);
		EXPECT_EQ(uniform_floats(shadow_map.get_shader_data(), "shadow_darkness", 1)[0], accepted);
	}
	for(float refused: { 1.01f, -0.01f, nan })
	{
		SCOPED_TRACE(refused);
		expect_error<std::invalid_argument>([&]{ shadow_map.set_darkness(refused); }, "ShadowMap::set_darkness");
		// 0.25 is the last value accepted above, so each refusal leaves the uniform as it was.
		EXPECT_EQ(uniform_floats(shadow_map.get_shader_data(), "shadow_darkness", 1)[0], 0.25f);
	}

	shadow_map.set_depth_bias(0.0f);
	for(float refused: { -0.5f, nan })
		expect_error<std::invalid_argument>([&]{ shadow_map.set_depth_bias(refused); }, "ShadowMap::set_depth_bias");

	// A refused radius never reaches the shadow camera, so no frame can make a NaN matrix.
	for(float refused: { 0.0f, -1.0f, nan, inf })
	{
		SCOPED_TRACE(refused);
		expect_error<std::invalid_argument>([&]{ shadow_map.set_target({ 0, 0, 0 }, refused); },
			"ShadowMap::set_target");
	}
}

// A second setup_frame in the same frame neither redraws the depth nor reaches the content again;
// only after finish_frame does the next setup draw the shadow pass once more.
TEST_F(ShadowMapGLTest, DrawsTheDepthOncePerFrame)
{
	RecordingContent content;
	GL::Light light;
	GL::ShadowMap shadow_map(64, content, light);
	GL::Renderer renderer;
	const GL::Tag shadow_pass("shadow");

	shadow_map.setup_frame(renderer);
	shadow_map.setup_frame(renderer);
	EXPECT_EQ(content.draws[shadow_pass], 1u);
	EXPECT_EQ(content.setups, 1u);
	shadow_map.finish_frame();
	EXPECT_EQ(content.finishes, 1u);
	shadow_map.setup_frame(renderer);
	EXPECT_EQ(content.draws[shadow_pass], 2u);
	shadow_map.finish_frame();
}

// The content throws during the shadow pass; the effect must put back the caller's framebuffer,
// depth test and viewport (8 pixels wide, from the colour texture) before the exception leaves.
TEST_F(ShadowMapGLTest, AFailedDrawPutsBackTheStateAndIsDrawnAgain)
{
	RecordingContent content;
	GL::Light light;
	GL::ShadowMap shadow_map(64, content, light);
	GL::Texture2D color;
	color.storage(GL::RGBA, 8, 8, 1);
	GL::Framebuffer output;
	output.attach(GL::COLOR_ATTACHMENT0, color, 0);
	output.bind();
	GL::Renderer renderer;

	content.fail_in_shadow_pass = true;
	EXPECT_THROW(shadow_map.setup_frame(renderer), std::runtime_error);
	EXPECT_EQ(GL::Framebuffer::current(), &output);
	EXPECT_EQ(GL::DepthTest::current(), nullptr);
	EXPECT_EQ(output.get_viewport().width, 8u);
	// Nothing is left pushed on the renderer.
	EXPECT_NO_THROW(renderer.end());

	// The next frame draws again although the failed one was never finished.
	content.fail_in_shadow_pass = false;
	// Two draws: the failed one, counted before it threw, and this one.
	shadow_map.setup_frame(renderer);
	EXPECT_EQ(content.draws[GL::Tag("shadow")], 2u);
	shadow_map.finish_frame();
	GL::Framebuffer::unbind();
}

// The untagged pass gets the depth texture and the shadow uniforms while the pass tagged other
// gets neither; both are undone when render returns.
TEST_F(ShadowMapGLTest, AddsTheTextureAndUniformsOnlyInEnabledPasses)
{
	RecordingContent content;
	GL::Light light;
	light.set_position({ 1, 2, 3, 0 });
	GL::ShadowMap shadow_map(64, content, light);
	shadow_map.set_target({ 0, 150, 0 }, 200);
	GL::Renderer renderer;
	shadow_map.setup_frame(renderer);
	const unsigned base = renderer.get_state().reserved_unit_base;
	const unsigned depth = renderer.get_state().data_stack_depth;
	const unsigned top_unit = GL::TexUnit::get_n_units()-1;
	// No units are reserved outside the effect: the base starts at the unit count.
	ASSERT_EQ(base, GL::TexUnit::get_n_units());

	// A pass the effect leaves alone reaches the content with the renderer exactly as it was: same
	// unit base, same data depth, nothing on the top unit.
	shadow_map.render(renderer, "other");
	EXPECT_EQ(content.draws[GL::Tag("other")], 1u);
	EXPECT_EQ(content.unit_base, base);
	EXPECT_EQ(content.data_depth, depth);
	EXPECT_EQ(content.on_top_unit, nullptr);

	// Without a camera the matrix is the shadow matrix itself.
	shadow_map.render(renderer, GL::Tag());
	// In the enabled pass the top unit is reserved (the base drops by one), one shader data block
	// is pushed, and the depth texture is bound on that unit.
	EXPECT_EQ(content.draws[GL::Tag()], 1u);
	EXPECT_EQ(content.unit_base, top_unit);
	EXPECT_EQ(content.data_depth, depth+1);
	EXPECT_EQ(content.on_top_unit, &shadow_map.get_depth_texture());
	// The sampler uniform holds the index of the reserved unit.
	EXPECT_EQ(uniform_int(shadow_map.get_shader_data(), "shadow"), static_cast<int>(top_unit));
	EXPECT_EQ(uniform_floats(shadow_map.get_shader_data(), "shd_eye_matrix", 16),
		matrix_floats(shadow_map.get_shadow_matrix()));
	// After render the top unit is empty again and the reservation is released.
	EXPECT_EQ(GL::Texture::current(top_unit), nullptr);
	EXPECT_EQ(renderer.get_state().reserved_unit_base, base);

	// With one, eye space of the viewing camera.
	GL::Camera camera;
	camera.set_position({ 5, 6, 7 });
	camera.look_at({ 0, 0, 0 });
	renderer.set_camera(camera);
	shadow_map.render(renderer, GL::Tag());
	// The product takes the shadow matrix on the left and the camera's matrix on the right.
	EXPECT_EQ(uniform_floats(shadow_map.get_shader_data(), "shd_eye_matrix", 16),
		matrix_floats(shadow_map.get_shadow_matrix()*camera.get_matrix()));
	shadow_map.finish_frame();
}

// Overrides only render, so setup_frame and finish_frame are the Effect base's, which the next
// test shows forwarding each once to the content.
struct PlainEffect: GL::Effect
{
	explicit PlainEffect(GL::Renderable& content): GL::Effect(content) { }
	void render(GL::Renderer&, const GL::Tag&) const override { }
};

TEST_F(ShadowMapGLTest, FrameCallsOfAnEffectReachItsContentOnce)
{
	RecordingContent content;
	PlainEffect effect(content);
	GL::Renderer renderer;
	effect.setup_frame(renderer);
	effect.finish_frame();
	EXPECT_EQ(content.setups, 1u);
	EXPECT_EQ(content.finishes, 1u);
}

// A box of half-edge 0.5 centred at height 1 over the plane y = 0 (8 units
// wide), lit by a white directional light from above and to the +x side.
class BoxOnPlane: public GL::Renderable
{
public:
	// Public so the ShadowMap can be given the same light the scene is lit by.
	GL::Light light;

private:
	std::unique_ptr<GL::Mesh> plane = GL::Testing::load_mesh(
		"vertices VERTEX3 NORMAL3 { normal 0 1 0; vertex -4 0 -4; vertex -4 0 4; vertex 4 0 4; vertex 4 0 -4; };"
		" batch TRIANGLES { indices 0 1 2 0 2 3; };");
	std::unique_ptr<GL::Mesh> box = GL::Testing::load_mesh(box_text());
	// Lit program for the enabled pass, with lighting and the shadow map switched on;
	// depth_program serves the shadow pass.
	GL::ModuleProgram lit_program{ "import singlepass;\nconst bool use_lighting = true;\nconst bool use_shadow_map = true;\n" };
	GL::ModuleProgram depth_program{ "singlepass.glsl" };
	GL::Material material;
	GL::Lighting lighting;

	// Face f has axis f/2 and sign + for even f. For f = 3: axis 1, sign −1, normal (0, −1, 0);
	// each corner puts y at −0.5, z at corner[0], x at corner[1], and the lift raises y to 0.5,
	// the bottom face. Its indices start at 12: 12 13 14 12 14 15.
	static std::string box_text()
	{
		std::string text = "vertices VERTEX3 NORMAL3 {";
		std::string indices;
		// Each face: its normal axis and sign; corners around it.
		for(unsigned face = 0; face<6; ++face)
		{
			const unsigned axis = face/2;
			const float sign = (face%2 ? -1.0f : 1.0f);
			float normal[3] = { 0, 0, 0 };
			normal[axis] = sign;
			text += " normal "+std::to_string(normal[0])+" "+std::to_string(normal[1])+" "+std::to_string(normal[2])+";";
			const float corners[4][2] = { { -0.5f, -0.5f }, { 0.5f, -0.5f }, { 0.5f, 0.5f }, { -0.5f, 0.5f } };
			for(const auto& corner: corners)
			{
				float p[3];
				p[axis] = 0.5f*sign;
				p[(axis+1)%3] = corner[0];
				p[(axis+2)%3] = corner[1];
				// Lifts every vertex by one so the box's centre sits at height 1 and its bottom
				// touches y = 0.5.
				p[1] += 1.0f;
				text += " vertex "+std::to_string(p[0])+" "+std::to_string(p[1])+" "+std::to_string(p[2])+";";
			}
			const unsigned first = face*4;
			for(unsigned i: { 0u, 1u, 2u, 0u, 2u, 3u })
				indices += " "+std::to_string(first+i);
		}
		return text+" }; batch TRIANGLES { indices"+indices+"; };";
	}

public:
	BoxOnPlane()
	{
		// w = 0 makes the light directional. With no ambient light and no specular reflection, a
		// lit pixel is diffuse only, so its brightness is the cosine between normal and light.
		light.set_position({ 1, 1, 0, 0 });
		lighting.set_ambient(GL::Color(0, 0, 0, 1));
		lighting.attach(0, light);
		material.set_ambient(GL::Color(0, 0, 0, 1));
		material.set_diffuse(GL::Color(1, 1, 1, 1));
		material.set_specular(GL::Color(0, 0, 0, 1));
	}

	void render(GL::Renderer& renderer, const GL::Tag& tag) const override
	{
		// The push and pop keep the program, material and lighting chosen here from leaking into
		// the effect's state.
		renderer.push_state();
		if(tag==GL::Tag("shadow"))
			renderer.set_shader_program(&depth_program);
		else
		{
			renderer.set_shader_program(&lit_program);
			renderer.set_material(&material);
			renderer.set_lighting(&lighting);
		}
		plane->draw(renderer);
		box->draw(renderer);
		renderer.pop_state();
	}
};

// The green channel, 0..255, of the output at a point of the plane.
using PlaneReadings = std::map<float, float>;

TEST_F(ShadowMapGLTest, TheBoxShadowsThePlaneByTheDarkness)
{
	BoxOnPlane scene;
	GL::ShadowMap shadow_map(512, scene, scene.light);
	// A radius of 4 around the origin covers the whole plane, whose half-width is 4.
	shadow_map.set_target({ 0, 0, 0 }, 4);

	// From straight above: 64 pixels over the plane's 8 units.
	GL::Camera camera;
	camera.set_position({ 0, 10, 0 });
	camera.set_look_direction({ 0, -1, 0 });
	camera.set_up_direction({ 0, 0, -1 });
	camera.set_orthographic(8, 8);
	camera.set_depth_clip(0.1f, 20);
	GL::Texture2D color;
	color.storage(GL::RGBA8, 64, 64, 1);
	GL::Framebuffer output;
	output.attach(GL::COLOR_ATTACHMENT0, color, 0);

	// The shadow falls on x from −2 to 0; from above the box hides −0.5 to 0.5.
	const auto read_plane = [&](float darkness)
	{
		shadow_map.set_darkness(darkness);
		output.bind();
		// Cleared on every call because read_plane runs twice on the same output.
		glClearColor(0, 0, 0, 1);
		glClear(GL_COLOR_BUFFER_BIT);
		{
			// The renderer is scoped so it ends before pixels are read.
			GL::Renderer renderer(&camera);
			shadow_map.setup_frame(renderer);
			shadow_map.render(renderer, GL::Tag());
			shadow_map.finish_frame();
		}
		PlaneReadings readings;
		for(float x: { -1.25f, 2.0f })
		{
			unsigned char rgba[4] = { };
			glPixelStorei(GL_PACK_ALIGNMENT, 1);
			// 8 pixels per unit: x = −1.25 gives column 22 and x = 2 gives column 48; row 32 is
			// the middle row.
			glReadPixels(static_cast<int>((x+4)*8), 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
			readings[x] = rgba[1];
		}
		GL::Framebuffer::unbind();
		Vyn::Test::expect_no_gl_error("drawing the scene");
		return readings;
	};

	const PlaneReadings shadowed = read_plane(0.7f);
	// Lit: the cosine of 45 degrees.
	EXPECT_NEAR(shadowed.at(2.0f), 180, 2);
	// Darkness 0.7 leaves 1 − 0.7 = 0.3 of the lit brightness in shadow.
	EXPECT_NEAR(shadowed.at(-1.25f)/shadowed.at(2.0f), 0.3, 0.02);

	const PlaneReadings unshadowed = read_plane(0.0f);
	// At darkness 0 the shadowed point is as bright as the lit one.
	EXPECT_NEAR(unshadowed.at(-1.25f), unshadowed.at(2.0f), 1);
}

} // namespace
