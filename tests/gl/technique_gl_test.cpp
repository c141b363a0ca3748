#include "gl/technique.h"

#include <array>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "animation/load_text.h"
#include "core/demangle.h"
#include "gl/extensions.h"
#include "gl/program_data.h"
#include "render_fixture.h"
#include "render_pass_resources.h"
#include "strings/format.h"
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
using Rgb = std::array<int, 3>;

// Inherited uniforms that draw black and leave the program's tint green.
const char* const zero_uniforms = "uniform \"detail_scale\" 0.0; uniform \"tint\" 0.0 1.0 0.0;";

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
		GL::Program::unbind();
		GL::Mesh::unbind();
		resources.reset();
		GLTest::TearDown();
	}

	/* "scaled.shader" draws tint*detail_scale/4; "scaled.tech" slots both
	uniforms of a pass with that program, "unshaded.tech" of a pass with no
	program. */
	void add_scaled_techniques()
	{
		auto program = std::make_unique<GL::Program>();
		program->attach_shader_owned(new GL::VertexShader(Vyn::Test::passthrough_vertex()));
		program->attach_shader_owned(new GL::FragmentShader(Vyn::Test::colour_fragment(
			"uniform float detail_scale;\nuniform vec3 tint;", "vec4(tint*detail_scale*0.25, 1.0)")));
		program->bind_attribute(0, "position");
		program->link();
		resources->add("scaled.shader", program.get());
		scaled = program.release();
		resources->files.add_object("scaled.tech", "pass \"\" { shader \"scaled.shader\";"
			" uniforms { uniform \"detail_scale\" 1.0; uniform \"tint\" 1.0 1.0 1.0; };"
			" uniform_slot \"detail_scale\"; uniform_slot \"tint\"; };");
		resources->files.add_object("unshaded.tech", "pass \"\" { uniform_slot \"detail_scale\"; uniform_slot \"tint\"; };");
	}

	// A technique loaded from the text.
	std::unique_ptr<Technique> load_technique(const std::string& text)
	{
		auto technique = std::make_unique<Technique>();
		Technique::Loader loader(*technique, *resources);
		load_text(loader, text);
		return technique;
	}

	// The colour of a square over the window drawn with the pass.
	static Rgb draw(const GL::RenderPass& pass)
	{
		auto mesh = GL::Testing::square_mesh();
		GL::Testing::clear_to_black();
		GL::Renderer renderer;
		pass.apply(renderer);
		mesh->draw(renderer);
		const GL::Testing::Pixel pixel = GL::Testing::centre_pixel();
		return { pixel.r, pixel.g, pixel.b };
	}

	// Drawn with the default pass of a technique inheriting "scaled.tech" with the uniforms.
	Rgb draw_inherited(const std::string& uniforms)
	{
		return draw(load_technique("inherit \"scaled.tech\" { uniforms { "+uniforms+" }; };")->get_pass(Tag()));
	}

	std::unique_ptr<PassResources> resources;
	std::string base_text;
	const GL::Program* scaled = nullptr;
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

/* Integers for the float and the vec3 of an inherited pass draw as the
floats would.  Each frame follows one that leaves zero in the program, which
a value that GL refused would keep. */
TEST_F(TechniqueGLTest, InheritedIntegersDrawAsFloats)
{
	add_scaled_techniques();
	const Rgb black = draw_inherited(zero_uniforms);
	const Rgb floats = draw_inherited("uniform \"detail_scale\" 2.0; uniform \"tint\" 1.0 0.0 1.0;");
	EXPECT_NE(floats, black);
	for(const char* uniforms: {
		"uniform \"detail_scale\" 2; uniform \"tint\" 1.0 0.0 1.0;",
		"uniform \"detail_scale\" 2.0; uniform \"tint\" 1 0 1;",
		"uniform \"detail_scale\" 2; uniform3i \"tint\" 1 0 1;" })
	{
		SCOPED_TRACE(uniforms);
		EXPECT_EQ(draw_inherited(zero_uniforms), black);
		EXPECT_EQ(draw_inherited(uniforms), floats);
	}
}

TEST_F(TechniqueGLTest, InheritedValuesOfAnotherTypeAreRefusedAtTheirLine)
{
	add_scaled_techniques();
	const struct
	{
		const char* statement;
		const char* message;
	} cases[] = {
		{ "uniform \"tint\" 1.0;", "uniform tint is vec3, not float" },
		{ "uniform \"detail_scale\" 1 2 3;", "uniform detail_scale is float, not ivec3" },
		{ "uniform1f_array \"detail_scale\" { uniform 1; uniform 2; };", "uniform detail_scale is float, not float[2]" },
	};
	// The source keeps pointers to the texts.
	std::list<std::string> texts;
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.statement);
		const std::string name = "refused"+std::to_string(&c-cases)+".tech";
		texts.push_back(Vyn::format("inherit \"scaled.tech\"\n{\n\tuniforms\n\t{\n"
			"\t\tuniform \"detail_scale\" 2;\n\t\t%s\n\t};\n};\n", c.statement));
		resources->files.add_object(name, texts.back().c_str());
		try
		{
			resources->get<Technique>(name);
			ADD_FAILURE() << "no exception";
		}
		catch(const std::exception& error)
		{
			EXPECT_EQ(error.what(), Vyn::format("%s:6: %s (%s)", name, Vyn::Debug::demangle(typeid(std::invalid_argument).name()), c.message));
		}
	}
}

/* A pass without a program keeps the values as given; they are converted,
or refused naming the uniform, when they first meet a program. */
TEST_F(TechniqueGLTest, InheritedValuesWithoutAProgramAreCheckedAtTheirFirstApply)
{
	add_scaled_techniques();
	const Rgb black = draw_inherited(zero_uniforms);
	const Rgb floats = draw_inherited("uniform \"detail_scale\" 2.0; uniform \"tint\" 1.0 0.0 1.0;");
	EXPECT_EQ(draw_inherited(zero_uniforms), black);

	const auto integers = load_technique("inherit \"unshaded.tech\" { uniforms { uniform \"detail_scale\" 2; uniform \"tint\" 1 0 1; }; };");
	GL::RenderPass pass = integers->get_pass(Tag());
	pass.set_shader_program(scaled, pass.get_shader_data());
	EXPECT_EQ(draw(pass), floats);

	const auto mismatched = load_technique("inherit \"unshaded.tech\" { uniforms { uniform \"tint\" 1.0; }; };");
	GL::RenderPass refused = mismatched->get_pass(Tag());
	refused.set_shader_program(scaled, refused.get_shader_data());
	try
	{
		draw(refused);
		FAIL() << "no exception";
	}
	catch(const std::invalid_argument& error)
	{
		EXPECT_STREQ(error.what(), "uniform tint is vec3, not float");
	}
}

} // namespace
