/*
 * Render passes loaded from data-file text against a collection of shared resources are checked
 * here. The tests cover which shader, uniform values, textures and material a pass holds, how
 * applying a pass sets renderer state and draws, and what the loader reports on bad input. The
 * fixture makes a fresh PassResources for each test that is not skipped, and clears the program,
 * mesh and texture bindings before dropping it. Inline textures are shared among copies of a pass,
 * while named ones belong to the collection.
 */
#include "gl/render_pass.h"

#include <memory>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "animation/load_text.h"
#include "gl/extensions.h"
#include "gl/mesh.h"
#include "gl/program_data.h"
#include "gl/renderer.h"
#include "render_fixture.h"
#include "render_pass_resources.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using GL::RenderPass;
using GL::Renderer;
using GL::Testing::applied_texture;
using GL::Testing::load_error;
using GL::Testing::load_text;
using GL::Testing::PassResources;
using GL::Testing::texel_block;

class RenderPassGLTest: public Vyn::Test::GLTest
{
protected:
	// Each step runs only if the test is not already skipped. A missing context or extension
	// therefore leaves resources null, and TearDown's reset then does nothing.
	void SetUp() override
	{
		GLTest::SetUp();
		if(!IsSkipped())
			VYN_REQUIRE_GL_EXTENSION(GL::ARB_shader_objects);
		if(!IsSkipped())
			resources = std::make_unique<PassResources>();
	}

	void TearDown() override
	{
		GL::Program::unbind();
		GL::Mesh::unbind();
		GL::Texturing::unbind();
		resources.reset();
		GLTest::TearDown();
	}

	// Loads text into the pass with a loader that resolves names through this test's resources.
	void load(RenderPass& pass, const std::string& text)
	{
		RenderPass::Loader loader(pass, *resources);
		load_text(loader, text);
	}

	std::unique_ptr<PassResources> resources;
};

TEST_F(RenderPassGLTest, UniformsAreTiedToTheShader)
{
	RenderPass pass;
	load(pass, "shader \"unlit.shader\"; uniforms { uniform \"fog_color\" 1.0 0.0 0.0 1.0; };"
		" uniforms { uniform \"fog_density\" 0.5; };");
	// The pass points at the collection's program rather than at a copy.
	EXPECT_EQ(pass.get_shader_program(), &resources->get<GL::Program>("unlit.shader"));
	ASSERT_NE(pass.get_shader_data(), nullptr);
	EXPECT_EQ(pass.get_shader_data()->get_uniform_names(), std::vector<std::string>{ "fog_density" })
		<< "a second block replaces the first";

	RenderPass::Loader loader(pass, *resources);
	// Unknown uniform and shader names fail with key_error at their statement. The failed loads
	// leave the earlier uniform values in place.
	EXPECT_EQ(load_error(loader, "uniforms { uniform \"no_such_uniform\" 1.0; };"),
		"test:1: Vyn::key_error (\"no_such_uniform\")");
	EXPECT_EQ(load_error(loader, "shader \"no_such.shader\";"), "test:1: Vyn::key_error (\"no_such.shader\")");
	EXPECT_EQ(pass.get_shader_data()->get_uniform_names(), std::vector<std::string>{ "fog_density" });
}

// The pass draws with its program, its uniform values and the texture on its unit.
TEST_F(RenderPassGLTest, AppliedPassDraws)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_multitexture);
	RenderPass pass;
	// diffuse_map is set to 1, the unit that holds the inline texel, so the centre pixel is
	// expected to show that texel's colour.
	load(pass, "shader \"unlit.shader\"; uniforms { uniform \"diffuse_map\" 1; uniform \"fog_density\" 0.0; };"
		" texunit 1 \"diffuse_map\" { "+texel_block("\\377\\000\\377")+"; }; material { diffuse 1 0 0 1; };"
		" back_faces true;");
	auto mesh = GL::Testing::square_mesh();
	GL::Testing::clear_to_black();
	{
		Renderer renderer;
		// Applying the pass sets program, material and back-face state on the renderer. The
		// renderer goes out of scope before the pixel is read.
		pass.apply(renderer);
		const Renderer::State& state = renderer.get_state();
		EXPECT_EQ(state.program, pass.get_shader_program());
		EXPECT_EQ(state.material, pass.get_material());
		EXPECT_TRUE(state.back_faces);
		// Back faces are turned off on the renderer before the square is drawn.
		renderer.set_back_faces(false);
		mesh->draw(renderer);
	}
	const GL::Testing::Pixel pixel = GL::Testing::centre_pixel();
	EXPECT_EQ(pixel.r, 255);
	EXPECT_EQ(pixel.g, 0);
	EXPECT_EQ(pixel.b, 255);

	// A pass with only a material sets no program and no texture set, and leaves back faces off.
	RenderPass fixed;
	load(fixed, "material { diffuse 1 0 0 1; };");
	Renderer renderer;
	fixed.apply(renderer);
	EXPECT_EQ(renderer.get_state().program, nullptr) << "no shader: the fixed-function path";
	EXPECT_EQ(renderer.get_state().material, fixed.get_material());
	EXPECT_EQ(renderer.get_state().texture_set, nullptr);
	EXPECT_FALSE(renderer.get_state().back_faces);
}

/* An inline texture stays alive while any copy of its pass exists and is
deleted with the last one; a named texture stays the collection's. */
TEST_F(RenderPassGLTest, InlineTexturesLiveWithTheLastCopy)
{
	auto pass = std::make_unique<RenderPass>();
	load(*pass, "texunit 0 { texture \"green.tex2d\"; }; texunit 1 { "+texel_block("\\377\\000\\000")+"; };");
	const GL::Texture* named = applied_texture(*pass, 0);
	const GL::Texture* inline_texture = applied_texture(*pass, 1);
	EXPECT_EQ(named, &resources->get<GL::Texture>("green.tex2d"));
	ASSERT_NE(inline_texture, nullptr);
	const unsigned inline_id = inline_texture->get_id();

	// Copy construction and assignment both share the inline texture, so it outlives the original
	// pass.
	auto copy = std::make_unique<RenderPass>(*pass);
	RenderPass assigned;
	assigned = *pass;
	pass.reset();
	EXPECT_TRUE(glIsTexture(inline_id));
	EXPECT_EQ(applied_texture(*copy, 1), inline_texture);
	copy.reset();
	EXPECT_TRUE(glIsTexture(inline_id));
	// Replacing unit 1 on the last holder drops the last reference and deletes the inline texture,
	// while the named one stays.
	assigned.set_texture(1, named);
	EXPECT_FALSE(glIsTexture(inline_id)) << "deleted with its last pass";
	EXPECT_TRUE(glIsTexture(named->get_id()));
}

TEST_F(RenderPassGLTest, TextureUnitErrors)
{
	RenderPass pass;
	RenderPass::Loader loader(pass, *resources);
	// An out-of-range unit and an unknown texture name each fail at their statement, and unit 0
	// stays empty.
	EXPECT_EQ(load_error(loader, "texunit 100000 { texture \"green.tex2d\"; };"),
		"test:1: std::out_of_range (Texturing::set_attachment)");
	EXPECT_EQ(load_error(loader, "texunit 0 { texture \"no_such.tex2d\"; };"), "test:1: Vyn::key_error (\"no_such.tex2d\")");
	EXPECT_EQ(applied_texture(pass, 0), nullptr);

	// A later texture of the block replaces an inline one.
	load_text(loader, "texunit 0 { "+texel_block("\\377\\000\\000")+"; texture \"blue.tex2d\"; };");
	EXPECT_EQ(applied_texture(pass, 0), &resources->get<GL::Texture>("blue.tex2d"));
}

} // namespace
