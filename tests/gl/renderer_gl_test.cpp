/*
 * Tests Renderer on a GL context. It covers camera, lighting and projection data and how
 * push_state and pop_state restore them, misuse errors, texture-unit reservation, exclusion of
 * renderables, freedom from allocations, and drawing a square on both the shader path and the
 * fixed-function path. Draws are checked through the centre pixel and through a recorder of the GL
 * calls a repeated batch sends. The fixtures unbind programs, meshes and face culling after each
 * test, and the legacy fixture gives a context with fixed functions.
 */
#include <GL/gl.h>

#include "gl/camera.h"
#include "gl/extensions.h"
#include "gl/invalid_operation.h"
#include "gl/lighting.h"
#include "gl/material.h"
#include "gl/matrix_stack.h"
#include "gl/renderable.h"
#include "gl/renderer.h"
#include "gl/tex_unit.h"
#include "gl/unsupported_extension.h"
#include "render_fixture.h"
#include "tests/gl/allocation_count.h"
#include "tests/gl/legacy_gl_test.h"
#include "tests/support/gl_calls.h"
#include "uniform_values.h"

namespace {

namespace GL = Vyn::GL;
using GL::Camera;
using GL::Lighting;
using GL::Matrix;
using GL::MatrixStack;
using GL::Renderer;
using GL::Testing::centre_pixel;
using GL::Testing::clear_to_black;
using GL::Testing::uniform_floats;
using Vyn::Test::GLCallRecorder;
using Floats = std::vector<float>;
using Vector3 = Matrix::Vector3;
using Vector4 = Matrix::Vector4;

class RendererGLTest: public Vyn::Test::GLTest
{
protected:
	void TearDown() override
	{
		GL::Program::unbind();
		GL::Mesh::unbind();
		GL::FaceCulling::unbind();
		GLTest::TearDown();
	}
};

// Copies a matrix's 16 floats in storage order, so matrices can be compared as vectors.
Floats floats_of(const Matrix& m)
{
	return Floats(m.data(), m.data()+16);
}

// Compares element by element within 1e-5, since light positions come out of matrix products. A
// size mismatch stops the check before any element is compared.
void expect_near(const Floats& actual, const Floats& expected)
{
	ASSERT_EQ(actual.size(), expected.size());
	for(unsigned i=0; i<actual.size(); ++i)
		EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

TEST_F(RendererGLTest, CameraStateAndItsRestorationByPop)
{
	Camera a;
	a.set_position(Vector3(0, 0, 5));
	Camera b;
	b.set_field_of_view(1.0f);
	b.set_position(Vector3(3, 0, 0));
	Lighting lighting;
	GL::Light light;
	light.set_position(Vector4(1, 2, 3, 1));
	lighting.attach(0, light);

	// A new renderer starts with the same dirty bits with or without a camera. It takes the
	// camera's view matrix as its own matrix and puts the camera's projection into the standard
	// data.
	Renderer renderer(&a);
	EXPECT_EQ(renderer.get_dirty(), 0xC3);
	EXPECT_EQ(renderer.get_camera(), &a);
	EXPECT_EQ(floats_of(renderer.get_matrix()), floats_of(a.get_view_matrix()));
	const GL::ProgramData& data = renderer.get_standard_data();
	EXPECT_EQ(uniform_floats(data, "projection_matrix", 16), floats_of(a.get_projection_matrix()));

	renderer.set_lighting(&lighting);
	// in_a is the light position in camera a's view space. It is taken before push_state so it can
	// be checked after the pop.
	const Vector4 in_a = a.get_view_matrix()*light.get_position();
	renderer.push_state();
	renderer.set_camera(b);
	EXPECT_EQ(uniform_floats(data, "projection_matrix", 16), floats_of(b.get_projection_matrix()));
	// Lighting is set again under camera b, so the light position in the data is in b's view
	// space.
	renderer.set_lighting(&lighting);
	const Vector4 in_b = b.get_view_matrix()*light.get_position();
	expect_near(uniform_floats(data, "light_sources[0].position", 4), { in_b[0], in_b[1], in_b[2], in_b[3] });

	// Popping restores a's projection and the light position in a's view space. It leaves the
	// lighting, standard-data and legacy-projection bits dirty, so they are sent again.
	renderer.pop_state();
	EXPECT_EQ(uniform_floats(data, "projection_matrix", 16), floats_of(a.get_projection_matrix()));
	expect_near(uniform_floats(data, "light_sources[0].position", 4), { in_a[0], in_a[1], in_a[2], in_a[3] });
	EXPECT_EQ(renderer.get_dirty()&(Renderer::DIRTY_LIGHTING|Renderer::DIRTY_STANDARD_DATA|Renderer::DIRTY_LEGACY_PROJECTION),
		Renderer::DIRTY_LIGHTING|Renderer::DIRTY_STANDARD_DATA|Renderer::DIRTY_LEGACY_PROJECTION);

	// Removing the lighting zeroes the first light's diffuse colour in the data.
	renderer.set_lighting(nullptr);
	EXPECT_EQ(uniform_floats(data, "light_sources[0].diffuse", 4), (Floats{ 0, 0, 0, 0 })) << "the light goes dark";
}

TEST_F(RendererGLTest, WithoutCameraTheMatricesAreIdentitiesToSend)
{
	Renderer renderer;
	EXPECT_EQ(renderer.get_dirty(), 0xC3);
	// With no camera, the projection in the data is the identity.
	EXPECT_EQ(uniform_floats(renderer.get_standard_data(), "projection_matrix", 16), floats_of(Matrix()));
	EXPECT_EQ(renderer.get_camera(), nullptr);
}

TEST_F(RendererGLTest, MisusesAndTextureUnits)
{
	Renderer renderer;
	// Texture units are reserved from the top down: with n units the first reservation gives n-1
	// and the next gives n-2.
	const unsigned n = GL::TexUnit::get_n_units();
	EXPECT_THROW(renderer.pop_state(), GL::stack_underflow);
	renderer.push_state();
	EXPECT_EQ(renderer.reserve_texture_unit(), n-1);
	EXPECT_EQ(renderer.reserve_texture_unit(), n-2);
	try
	{
		// Calling end while a state is still pushed throws invalid_operation.
		renderer.end();
		FAIL() << "no exception";
	}
	catch(const GL::invalid_operation& e)
	{
		EXPECT_STREQ(e.what(), "Renderer::end");
	}
	renderer.pop_state();
	// The pop gives back the units reserved since the push, which puts the base back at n.
	EXPECT_EQ(renderer.get_state().reserved_unit_base, n);
	try
	{
		renderer.pop_state();
		FAIL() << "no exception";
	}
	catch(const GL::stack_underflow& e)
	{
		EXPECT_STREQ(e.what(), "Renderer::pop_state");
	}

	// Reserving every unit brings the base down to 0, and one more reservation throws
	// out_of_range.
	while(renderer.get_state().reserved_unit_base)
		renderer.reserve_texture_unit();
	EXPECT_THROW(renderer.reserve_texture_unit(), std::out_of_range);

	// Destroyed with states pushed: popped and ended, no exception.
	auto pushed = std::make_unique<Renderer>();
	pushed->push_state();
	pushed->push_state();
	pushed.reset();
}

TEST_F(RendererGLTest, ExclusionSkipsRendering)
{
	// Counts render calls. render is const, so the counter is mutable.
	struct Counting: GL::Renderable
	{
		mutable int renders = 0;
		void render(Renderer&, const GL::Tag&) const override { ++renders; }
	} renderable;
	Renderer renderer;
	renderer.render(renderable, GL::Tag());
	renderer.exclude(renderable);
	// While the renderable is excluded, the render call is skipped whatever the tag. After include
	// it renders again, for 2 renders in all.
	renderer.render(renderable, GL::Tag("shadow"));
	renderer.include(renderable);
	renderer.render(renderable, GL::Tag());
	EXPECT_EQ(renderable.renders, 2);
}

TEST_F(RendererGLTest, PushPopAndShaderDataNeedNoAllocation)
{
	std::vector<GL::ProgramData> sets(32);
	Renderer renderer;
	// From here on, 15 pushes, each with two data sets and a transform, and then 15 pops must
	// allocate nothing.
	Vyn::Test::AllocationCount count;
	for(unsigned i=0; i<15; ++i)
	{
		renderer.push_state();
		renderer.add_shader_data(sets[2*i]);
		renderer.add_shader_data(sets[2*i+1]);
		renderer.transform(Matrix::translation(Vector3(1, 0, 0)));
	}
	for(unsigned i=0; i<15; ++i)
		renderer.pop_state();
	EXPECT_EQ(count.get(), 0u);
}

TEST_F(RendererGLTest, ShaderPathSendsOnlyWhatChanged)
{
	auto mesh = GL::Testing::square_mesh();
	auto program = GL::Testing::standard_program(false);
	GL::Material material;
	GL::ProgramData extra;
	extra.uniform("material.diffuse", GL::Color(0.0f, 1.0f, 0.0f, 1.0f));

	clear_to_black();
	Renderer renderer;
	renderer.set_shader_program(program.get());
	renderer.set_material(&material);
	renderer.push_state();
	// The extra set overrides the material's diffuse colour with green. The green centre pixel
	// shows that the added set's value reaches the shader over the material's.
	renderer.add_shader_data(extra);
	mesh->draw(renderer);
	renderer.pop_state();
	GL::Testing::Pixel pixel = centre_pixel();
	EXPECT_EQ(pixel.g, 255);
	EXPECT_EQ(pixel.r, 0);

	renderer.push_state();
	renderer.add_shader_data(extra);
	// Adding the same set at the same stack depth as before doesn't mark the shader data dirty.
	EXPECT_EQ(renderer.get_dirty()&Renderer::DIRTY_SHADER_DATA, 0) << "the same set at the same depth";
	mesh->draw(renderer);
	{
		// Nothing has changed since the previous draw, so the recorder must see exactly one call,
		// and it must be a draw.
		GLCallRecorder calls;
		mesh->draw(renderer);
		const std::vector<std::string>& sent = calls.get_calls();
		ASSERT_EQ(sent.size(), 1u) << "a second batch with the same state sends only its draw: "
			<< testing::PrintToString(sent);
		EXPECT_EQ(sent[0].compare(0, 6, "glDraw"), 0) << sent[0];
	}
	// Changing a uniform in the set after it was applied makes the renderer send the set again,
	// which turns the square red.
	extra.uniform("material.diffuse", GL::Color(1.0f, 0.0f, 0.0f, 1.0f));
	mesh->draw(renderer);
	renderer.pop_state();
	pixel = centre_pixel();
	EXPECT_EQ(pixel.r, 255) << "a set changed since it was applied is sent again";
	EXPECT_EQ(pixel.g, 0);
}

// A flat square scaled to nothing along z still has normals: the cofactors
// of the singular 3×3 stand in for its inverse.
TEST_F(RendererGLTest, FlattenedSquareStillDrawsLit)
{
	auto mesh = GL::Testing::square_mesh();
	auto program = GL::Testing::standard_program(true);
	GL::Material material;
	material.set_diffuse(GL::Color(1.0f, 0.0f, 0.0f, 1.0f));
	Lighting lighting;
	GL::Light light;
	lighting.attach(0, light);

	clear_to_black();
	Renderer renderer;
	renderer.set_shader_program(program.get());
	renderer.set_material(&material);
	renderer.set_lighting(&lighting);
	// Scaling z to 0 makes the model matrix singular. The lower bound of 250 on red, rather than
	// 255, leaves room for rounding in the lighting.
	renderer.set_matrix(Matrix::scaling(Vector3(1, 1, 0)));
	mesh->draw(renderer);
	const GL::Testing::Pixel pixel = centre_pixel();
	EXPECT_GE(pixel.r, 250);
	EXPECT_EQ(pixel.g, 0);
	EXPECT_EQ(pixel.b, 0);
}

TEST_F(RendererGLTest, LitSquareIsRedOnTheShaderPath)
{
	auto mesh = GL::Testing::square_mesh();
	auto program = GL::Testing::standard_program(true);
	GL::Material material;
	material.set_diffuse(GL::Color(1.0f, 0.0f, 0.0f, 1.0f));
	Lighting lighting;
	GL::Light light;
	lighting.attach(0, light);

	clear_to_black();
	Renderer renderer;
	renderer.set_shader_program(program.get());
	renderer.set_material(&material);
	renderer.set_lighting(&lighting);
	// The same setup without the scaling, as a baseline for the flattened case.
	mesh->draw(renderer);
	const GL::Testing::Pixel pixel = centre_pixel();
	EXPECT_GE(pixel.r, 250);
	EXPECT_EQ(pixel.g, 0);
	EXPECT_EQ(pixel.b, 0);
}

class LegacyRendererGLTest: public Vyn::Test::LegacyGLTest
{
protected:
	void TearDown() override
	{
		GL::Program::unbind();
		GL::Mesh::unbind();
		GL::FaceCulling::unbind();
		LegacyGLTest::TearDown();
	}
};

TEST_F(LegacyRendererGLTest, FixedFunctionDrawPushesTheStacksOnceAndEndPopsThem)
{
	const Matrix before = Matrix::translation(Vector3(0.5f, 0, 0));
	// The legacy modelview stack starts at a translation, so its restoration after the renderer is
	// gone can be checked.
	MatrixStack::legacy_modelview().set_top(before);
	auto mesh = GL::Testing::square_mesh();

	clear_to_black();
	{
		Renderer renderer;
		renderer.set_matrix(Matrix::scaling(Vector3(0.5f, 0.5f, 1)));
		// Drawing on the fixed-function path puts the renderer's matrix on top of the legacy
		// stack.
		mesh->draw(renderer);
		EXPECT_EQ(floats_of(MatrixStack::legacy_modelview().top()), floats_of(renderer.get_matrix()));
		const GL::Testing::Pixel pixel = centre_pixel();
		EXPECT_EQ(pixel.r, 255);
		EXPECT_EQ(pixel.g, 255);

		// A second draw with no change of state sends one call, a draw.
		GLCallRecorder calls;
		mesh->draw(renderer);
		const std::vector<std::string>& sent = calls.get_calls();
		ASSERT_EQ(sent.size(), 1u) << "a second batch with the same state sends only its draw: "
			<< testing::PrintToString(sent);
		EXPECT_EQ(sent[0].compare(0, 6, "glDraw"), 0) << sent[0];
	}
	// Leaving the scope ends the renderer. That pops the stack back to the earlier translation,
	// both in the stack and in the GL's modelview matrix.
	EXPECT_EQ(floats_of(MatrixStack::legacy_modelview().top()), floats_of(before));
	float gl_matrix[16] = { };
	glGetFloatv(GL_MODELVIEW_MATRIX, gl_matrix);
	EXPECT_EQ(Floats(gl_matrix, gl_matrix+16), floats_of(before));
	// Resets the stack top, so later tests start from the identity.
	MatrixStack::legacy_modelview().set_top(Matrix());
}

TEST_F(LegacyRendererGLTest, LitSquareIsRedOnTheFixedFunctionPath)
{
	auto mesh = GL::Testing::square_mesh();
	GL::Material material;
	material.set_diffuse(GL::Color(1.0f, 0.0f, 0.0f, 1.0f));
	// Ambient is set to black, so the check can expect green and blue of at most 5.
	material.set_ambient(GL::Color(0.0f, 0.0f, 0.0f, 1.0f));
	Lighting lighting;
	GL::Light light;
	lighting.attach(0, light);

	clear_to_black();
	{
		Renderer renderer;
		renderer.set_material(&material);
		renderer.set_lighting(&lighting);
		mesh->draw(renderer);
		const GL::Testing::Pixel pixel = centre_pixel();
		EXPECT_GE(pixel.r, 250);
		EXPECT_LE(pixel.g, 5);
		EXPECT_LE(pixel.b, 5);
	}
	// After the renderer is gone, lighting is disabled and the bound material is the default
	// object again.
	EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
	EXPECT_EQ(GL::Bindable<GL::Material>::current(), &GL::Material::default_object());
}

using CoreRendererGLTest = RendererGLTest;

TEST_F(CoreRendererGLTest, WithoutFixedFunctionsOnlyTheShaderPathDraws)
{
	// Runs only on a context without the legacy features.
	if(GL::VYN_legacy_features)
		GTEST_SKIP() << "the context has GL_VYN_legacy_features";
	auto mesh = GL::Testing::square_mesh();
	Renderer renderer;
	try
	{
		// Drawing with no program needs the fixed functions, so it throws unsupported_extension
		// naming the missing feature.
		mesh->draw(renderer);
		FAIL() << "no exception";
	}
	catch(const GL::unsupported_extension& e)
	{
		EXPECT_STREQ(e.what(), "GL_VYN_legacy_features");
	}
	auto program = GL::Testing::standard_program(false);
	GL::Material material;
	renderer.set_shader_program(program.get());
	renderer.set_material(&material);
	clear_to_black();
	mesh->draw(renderer);
	// Once a program and the default material are set, the same draw succeeds, and red is checked
	// against the value that material gives.
	EXPECT_EQ(centre_pixel().r, 204);
}

} // namespace
