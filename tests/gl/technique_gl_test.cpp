#include "gl/technique.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "animation/load_text.h"
#include "gl/extensions.h"
#include "gl/program_data.h"
#include "render_pass_resources.h"
#include "tests/support/gl_test.h"
#include "uniform_values.h"

namespace {

namespace GL = Vyn::GL;
using GL::Tag;
using GL::Technique;
using GL::Testing::applied_texture;
using GL::Testing::load_error;
using GL::Testing::load_text;
using GL::Testing::PassResources;
using GL::Testing::texel_block;
using GL::Testing::uniform_floats;

class TechniqueGLTest: public Vyn::Test::GLTest
{
protected:
	void SetUp() override
	{
		GLTest::SetUp();
		if(!IsSkipped())
			VYN_REQUIRE_GL_EXTENSION(GL::ARB_shader_objects);
		if(IsSkipped())
			return;
		resources = std::make_unique<PassResources>();
		base_text = "pass \"\" { shader \"unlit.shader\"; uniforms { uniform \"fog_density\" 0.5; };"
			" uniform_slot \"fog_density\"; texunit 0 \"diffuse_map\" { "+texel_block("\\377\\000\\000")+"; }; };\n"
			"pass \"shadow\" { texunit 2 \"diffuse_map\" { }; texunit 3 \"normal_map\" { }; };\n"
			"pass \"outline\" { shader \"unlit.shader\"; uniform_slot \"fog_color\"; uniform_slot \"missing\"; };\n";
		resources->files.add_object("base.tech", base_text.c_str());
	}

	void TearDown() override
	{
		resources.reset();
		GLTest::TearDown();
	}

	std::unique_ptr<PassResources> resources;
	std::string base_text;
};

TEST_F(TechniqueGLTest, InheritedTexturesReplaceTheCopiesOnly)
{
	Technique technique;
	Technique::Loader loader(technique, *resources);
	load_text(loader, "inherit \"base.tech\" { texture \"diffuse_map\" \"blue.tex2d\"; };");
	const GL::Texture* blue = &resources->get<GL::Texture>("blue.tex2d");
	EXPECT_EQ(applied_texture(technique.get_pass(Tag()), 0), blue);
	EXPECT_EQ(applied_texture(technique.get_pass("shadow"), 2), blue);
	EXPECT_EQ(applied_texture(technique.get_pass("shadow"), 3), nullptr);
	EXPECT_TRUE(technique.has_shaders());

	const Technique& base = resources->get<Technique>("base.tech");
	const GL::Texture* base_texture = applied_texture(base.get_pass(Tag()), 0);
	ASSERT_NE(base_texture, nullptr);
	EXPECT_NE(base_texture, blue);
	EXPECT_TRUE(glIsTexture(base_texture->get_id()));

	Technique other;
	Technique::Loader other_loader(other, *resources);
	EXPECT_EQ(load_error(other_loader, "inherit \"base.tech\" { texture \"specular_map\" \"blue.tex2d\"; };"),
		"test:1: Vyn::key_error (\"specular_map\")");
}

/* A slotted uniform replaces the pass's value in a copy of its data; a pass
with slots but no data starts from an empty set tied to its program, which
refuses a name it lacks. */
TEST_F(TechniqueGLTest, InheritedUniformsWithAProgram)
{
	Technique technique;
	Technique::Loader loader(technique, *resources);
	load_text(loader, "inherit \"base.tech\" { uniforms { uniform \"fog_density\" 2.0; uniform \"fog_color\" 0.0 1.0 0.0 1.0; }; };");
	const GL::ProgramData* data = technique.get_pass(Tag()).get_shader_data();
	EXPECT_EQ(data->get_uniform_names(), std::vector<std::string>{ "fog_density" });
	EXPECT_EQ(uniform_floats(*data, "fog_density", 1), std::vector<float>{ 2.0f });
	const GL::ProgramData* base_data = resources->get<Technique>("base.tech").get_pass(Tag()).get_shader_data();
	EXPECT_EQ(uniform_floats(*base_data, "fog_density", 1), std::vector<float>{ 0.5f });

	const GL::ProgramData* started = technique.get_pass("outline").get_shader_data();
	ASSERT_NE(started, nullptr);
	EXPECT_EQ(uniform_floats(*started, "fog_color", 4), (std::vector<float>{ 0.0f, 1.0f, 0.0f, 1.0f }));

	Technique other;
	Technique::Loader other_loader(other, *resources);
	EXPECT_EQ(load_error(other_loader, "inherit \"base.tech\" { uniforms { uniform \"missing\" 1.0; }; };"),
		"test:1: Vyn::key_error (\"missing\")");
}

} // namespace
