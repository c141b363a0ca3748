// Programs built from the built-in modules: compiled and linked with their
// switches off and on, and the colours some of them draw.
#include "gl/builtin_modules.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl/extensions.h"
#include "gl/glsl/module_program.h"
#include "gl/program.h"
#include "tests/gl/program_pixels.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using Vyn::Test::draw_quad;
using Vyn::Test::expect_color;
using Vyn::Test::Rgba;
using Vyn::Test::UniformValues;

class BuiltinModulesGLTest: public Vyn::Test::GLTest
{
protected:
	void SetUp() override
	{
		GLTest::SetUp();
		if(!IsSkipped())
			VYN_REQUIRE_GL_EXTENSION(GL::EXT_framebuffer_object);
		if(!IsSkipped())
			VYN_REQUIRE_GL_EXTENSION(GL::ARB_multitexture);
	}

	void TearDown() override
	{
		for(unsigned texture: textures)
			glDeleteTextures(1, &texture);
		GLTest::TearDown();
	}

	// A texture of one colour (2-D, 4x4) or a ramp from 0 to 1 (1-D, 256 texels), on the unit.
	void add_texture(unsigned unit, GLenum target, const Rgba& color = { })
	{
		unsigned texture = 0;
		glGenTextures(1, &texture);
		textures.push_back(texture);
		GL::glActiveTexture(GL_TEXTURE0+unit);
		glBindTexture(target, texture);
		glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
		glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
		glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
		std::vector<float> texels;
		if(target==GL_TEXTURE_1D)
		{
			for(unsigned i = 0; i<256; ++i)
				texels.insert(texels.end(), 4, i/255.0f);
			::glTexImage1D(target, 0, GL_RGBA8, 256, 0, GL_RGBA, GL_FLOAT, texels.data());
		}
		else
		{
			for(unsigned i = 0; i<16; ++i)
				texels.insert(texels.end(), color.begin(), color.end());
			::glTexImage2D(target, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_FLOAT, texels.data());
		}
		GL::glActiveTexture(GL_TEXTURE0);
	}

	std::vector<unsigned> textures;
};

const std::vector<float> identity4 = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
const std::vector<float> identity3 = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };

// The switches of a module, each declared again by an importing module.
std::string importing(const std::string& module, const std::vector<std::string>& switches, bool value)
{
	std::string text = "import "+module+";\n";
	for(const std::string& name: switches)
		text += "const bool "+name+" = "+(value ? "true" : "false")+";\n";
	return text;
}

// Before GLSL 1.30 the compiler leaves "texture" on a cube sampler and
// "textureSize" as written, which that language lacks.
bool has_glsl_130()
{
	return GL::get_glsl_version()>=GL::Version(1, 30);
}

std::vector<std::string> singlepass_switches()
{
	std::vector<std::string> switches = { "use_diffuse_map", "use_normal_map", "use_vertex_color",
		"use_lighting", "use_specular", "use_sky", "use_fog", "use_shadow_map" };
	if(has_glsl_130())
		switches.push_back("use_environment_map");
	return switches;
}

const std::vector<std::string> phong_switches = { "use_diffuse_map", "use_normal_map", "use_specular" };
const std::vector<std::string> unlit_switches = { "use_diffuse_map", "use_vertex_color", "use_fog" };

// The programs of the modules with a main, which import the others; the
// surface modules again with every switch on and two clip planes (clip
// distances, environment maps and ambientocclusion_combine need GLSL 1.30).
TEST_F(BuiltinModulesGLTest, EveryProgramCompilesAndLinks)
{
	const bool modern = has_glsl_130();
	const std::string clipping = modern ? "const int max_clip_planes = 2;\n" : "";
	std::vector<std::string> sources = {
		"singlepass.glsl", "phong.glsl", "unlit.glsl", "bloom_blur.glsl", "bloom_combine.glsl", "colorcurve.glsl",
		"ambientocclusion_occlude.glsl",
		importing("singlepass", singlepass_switches(), true)+clipping,
		importing("phong", phong_switches, true)+clipping,
		importing("unlit", unlit_switches, true)+clipping };
	if(modern)
		sources.push_back("ambientocclusion_combine.glsl");
	for(const std::string& source: sources)
	{
		SCOPED_TRACE(source);
		try
		{
			GL::ModuleProgram program(source);
			EXPECT_TRUE(program.is_linked());
		}
		catch(const std::exception& e)
		{
			ADD_FAILURE() << e.what();
		}
		Vyn::Test::expect_no_gl_error(source);
	}
}

// Transform and projection the identity, the quad at z 0 facing +z.
void set_surface_uniforms(UniformValues& values)
{
	values.set("eye_obj_matrix", identity4).set("projection_matrix", identity4);
}

TEST_F(BuiltinModulesGLTest, SurfacesWithoutSwitchesAreWhite)
{
	for(const char* name: { "singlepass.glsl", "unlit.glsl" })
	{
		SCOPED_TRACE(name);
		GL::ModuleProgram program(name);
		UniformValues values(program);
		set_surface_uniforms(values);
		values.apply();
		expect_color(draw_quad(program.get_id()), { 1, 1, 1, 1 });
	}
}

// One directional light along the normal: ambient plus diffuse, the alpha
// of the material; a light from behind adds no highlight, even with
// shininess 0.
TEST_F(BuiltinModulesGLTest, LitSinglepassUsesLightAndMaterial)
{
	struct Case
	{
		const char* label;
		std::vector<float> light;
		float specular;
		Rgba expected;
	};
	const Case cases[] = {
		{ "facing", { 0, 0, 1, 0 }, 0, { 0.2f+0.5f, 0.1f+0.25f, 0.05f+0.5f, 0.5f } },
		{ "behind", { 0, 0, -1, 0 }, 1, { 0.2f, 0.1f, 0.05f, 0.5f } } };
	GL::ModuleProgram program(importing("singlepass", { "use_lighting", "use_specular" }, true));
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.label);
		UniformValues values(program);
		set_surface_uniforms(values);
		values.set("eye_obj_normal_matrix", identity3)
			.set("ambient_color", { 0.2f, 0.2f, 0.2f, 1 })
			.set("material.ambient", { 1, 0.5f, 0.25f, 1 })
			.set("material.diffuse", { 0.5f, 0.25f, 1, 0.5f })
			.set("material.specular", { 1, 1, 1, 1 })
			.set("material.shininess", { 0 })
			.set("light_sources[0].position", c.light)
			.set("light_sources[0].diffuse", { 1, 1, 0.5f, 1 })
			.set("light_sources[0].specular", { c.specular, c.specular, c.specular, 1 });
		values.apply();
		const Rgba color = draw_quad(program.get_id(), { { 2, { 0, 0, 1, 0 } } });
		expect_color(color, c.expected);
	}
}

// Every tap weighs 0.05 of one colour: the sum counts the taps.
TEST_F(BuiltinModulesGLTest, BloomBlurReadsTwiceSizePlusOneTaps)
{
	GL::ModuleProgram program("bloom_blur.glsl");
	add_texture(0, GL_TEXTURE_2D, { 0.8f, 0.4f, 0.2f, 1 });
	for(int size: { 0, 9 })
	{
		SCOPED_TRACE(size);
		UniformValues values(program);
		values.set("source", { 0 }).set("size", { static_cast<float>(size) }).set("delta", { 0.25f, 0 })
			.set("factors", std::vector<float>(19, 0.05f));
		values.apply();
		const float weight = (2*size+1)*0.05f;
		expect_color(draw_quad(program.get_id()), { 0.8f*weight, 0.4f*weight, 0.2f*weight, weight });
	}
}

// The curve is a ramp, so what reaches it comes out; black and grey stay.
TEST_F(BuiltinModulesGLTest, ColorcurveKeepsBlackAndGrey)
{
	GL::ModuleProgram program("colorcurve.glsl");
	for(const Rgba& input: { Rgba{ 0, 0, 0, 0.5f }, Rgba{ 0.5f, 0.5f, 0.5f, 1 } })
	{
		SCOPED_TRACE(input[0]);
		add_texture(0, GL_TEXTURE_2D, input);
		add_texture(1, GL_TEXTURE_1D);
		UniformValues values(program);
		values.set("source", { 0 }).set("curve", { 1 }).set("exposure", { 1 }).set("brightness_response", { 1, 0, 0 });
		values.apply();
		expect_color(draw_quad(program.get_id()), input);
	}
}

// Without a counted sample or neighbour there is no occlusion.
TEST_F(BuiltinModulesGLTest, AmbientOcclusionWithoutCountedSamples)
{
	add_texture(1, GL_TEXTURE_2D, { 0, 0, 0, 1 });
	GL::ModuleProgram occlude("ambientocclusion_occlude.glsl");
	UniformValues values(occlude);
	values.set("depth", { 1 }).set("rotate", { 1 }).set("projection_matrix", identity4)
		.set("inverse_projection", identity4).set("n_samples", { 0 }).set("occlusion_radius", { 1 });
	values.apply();
	expect_color(draw_quad(occlude.get_id()), { 1, 0, 0, 1 });
}

TEST_F(BuiltinModulesGLTest, AmbientOcclusionCombineWithoutCountedNeighbours)
{
	if(!has_glsl_130())
		GTEST_SKIP() << "textureSize needs GLSL 1.30";
	add_texture(0, GL_TEXTURE_2D, { 0.6f, 0.4f, 0.2f, 1 });
	add_texture(1, GL_TEXTURE_2D, { 0, 0, 0, 1 });
	GL::ModuleProgram combine("ambientocclusion_combine.glsl");
	UniformValues values(combine);
	// A positive radius puts the lower depth bound above the upper one.
	values.set("source", { 0 }).set("depth", { 1 }).set("occlusion", { 1 }).set("projection_matrix", identity4)
		.set("inverse_projection", identity4).set("occlusion_radius", { 1 }).set("darkness", { 1 });
	values.apply();
	expect_color(draw_quad(combine.get_id()), { 0.6f, 0.4f, 0.2f, 1 });
}

} // namespace
