// Generated standard programs compiled and linked by the context, with their
// attribute and output bindings read back.
#include "gl/program_builder.h"

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl/compile_error.h"
#include "gl/extensions.h"
#include "gl/geometry_shader.h"
#include "gl/program.h"
#include "gl/state.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using GL::ProgramBuilder;
using StandardFeatures = GL::ProgramBuilder::StandardFeatures;
using ProgramBuilderGLTest = Vyn::Test::GLTest;

// The active attributes of a linked program by name, with their locations.
std::map<std::string, int> active_attributes(const GL::Program& program)
{
	std::map<std::string, int> attributes;
	const int count = GL::get_program_i(program.get_id(), GL_ACTIVE_ATTRIBUTES);
	for(int i = 0; i<count; ++i)
	{
		char name[128];
		int length = 0;
		int size = 0;
		GLenum type = 0;
		GL::glGetActiveAttrib(program.get_id(), i, sizeof(name), &length, &size, &type, name);
		const std::string text(name, length);
		attributes[text] = GL::glGetAttribLocation(program.get_id(), text.c_str());
	}
	return attributes;
}

TEST_F(ProgramBuilderGLTest, StandardNamesAreBoundToFixedLocations)
{
	VYN_REQUIRE_GL_EXTENSION(GL::EXT_gpu_shader4);
	StandardFeatures features;
	if(features.legacy)
		GTEST_SKIP() << "legacy shading language: no generic attributes to bind";

	features.lighting = features.texture = features.normal_map = true;
	GL::Program lit(features);
	EXPECT_EQ(active_attributes(lit), (std::map<std::string, int>{
		{ "binormal", 5 }, { "normal", 2 }, { "tangent", 4 }, { "texcoord", 8 }, { "vertex", 0 } }));
	EXPECT_EQ(GL::glGetFragDataLocation(lit.get_id(), "frag_color"), 0);

	StandardFeatures unlit;
	unlit.material = true;
	GL::Program colored(unlit);
	EXPECT_EQ(active_attributes(colored), (std::map<std::string, int>{ { "color", 3 }, { "vertex", 0 } }));
}

// Legacy programs read the built-in attributes; only tangent and binormal
// of normal mapping have names of their own.
TEST_F(ProgramBuilderGLTest, LegacyProgramsBindOnlyTangentSpace)
{
	VYN_REQUIRE_GL_EXTENSION(GL::VYN_legacy_features);
	StandardFeatures features;
	features.legacy = true;
	features.lighting = features.texture = true;
	GL::Program plain(features);
	for(const auto& attribute: active_attributes(plain))
		EXPECT_EQ(attribute.first.compare(0, 3, "gl_"), 0) << attribute.first;
	EXPECT_TRUE(plain.uses_legacy_variables());

	features.normal_map = true;
	GL::Program mapped(features);
	const std::map<std::string, int> attributes = active_attributes(mapped);
	EXPECT_EQ(attributes.at("tangent"), 4);
	EXPECT_EQ(attributes.at("binormal"), 5);
	for(const auto& attribute: attributes)
	{
		const bool tangent_space = (attribute.first=="tangent" || attribute.first=="binormal");
		EXPECT_TRUE(tangent_space || !attribute.first.compare(0, 3, "gl_")) << attribute.first;
	}
}

// A geometry stage of the test's own: each vertex output "v_x" of the
// generated vertex source leaves as "g_x", with the clip distances.
std::string pass_through_geometry(const std::string& vertex_source, const StandardFeatures& features)
{
	std::string declarations;
	std::string copies;
	static const std::regex output("out (\\w+) v_(\\w+);");
	for(std::sregex_iterator i(vertex_source.begin(), vertex_source.end(), output), end; i!=end; ++i)
	{
		const std::string type = (*i)[1];
		const std::string name = (*i)[2];
		declarations += "in "+type+" v_"+name+"[];\nout "+type+" g_"+name+";\n";
		copies += "\t\tg_"+name+" = v_"+name+"[i];\n";
	}
	if(features.clipping)
		for(unsigned j = 0; j<features.max_clip_planes; ++j)
			copies += "\t\tgl_ClipDistance["+std::to_string(j)+"] = gl_in[i].gl_ClipDistance["+std::to_string(j)+"];\n";
	return "#version 150\nlayout(triangles) in;\nlayout(triangle_strip, max_vertices=3) out;\n"+declarations+
		"void main()\n{\n\tfor(int i=0; i<3; ++i)\n\t{\n\t\tgl_Position = gl_in[i].gl_Position;\n"+copies+
		"\t\tEmitVertex();\n\t}\n\tEndPrimitive();\n}\n";
}

struct Switch
{
	const char* name;
	bool StandardFeatures::* field;
};

const Switch switches[] = {
	{ "texture", &StandardFeatures::texture }, { "material", &StandardFeatures::material },
	{ "lighting", &StandardFeatures::lighting }, { "skylight", &StandardFeatures::skylight },
	{ "fog", &StandardFeatures::fog }, { "specular", &StandardFeatures::specular },
	{ "normal_map", &StandardFeatures::normal_map }, { "shadow", &StandardFeatures::shadow },
	{ "reflection", &StandardFeatures::reflection }, { "clipping", &StandardFeatures::clipping },
	{ "geometry", &StandardFeatures::geometry } };

// Builds the program, with a geometry stage when the features ask for one, and links.
void build_and_link(const StandardFeatures& features)
{
	ProgramBuilder builder(features);
	std::unique_ptr<GL::Program> program(builder.create_program());
	if(features.geometry)
	{
		ProgramBuilder::VariableList variables;
		ProgramBuilder::ResolvedList resolved;
		builder.build_graph(variables, resolved);
		program->attach_shader_owned(new GL::GeometryShader(
			pass_through_geometry(builder.create_source(resolved, ProgramBuilder::VERTEX), features)));
	}
	program->link();
	EXPECT_TRUE(program->is_linked());
}

/* Every switch alone, every pair, every switch of the shading model together
(all but clipping and geometry) and all of them.  The light count only
matters with lighting: those sets run with one light and again with two or
three, in turn (loops over the lights; 2 and 3 differ only in the count).
That is 81 programs per matrix entry (67 without geometry shaders), the long
run of the GL tests.  On a legacy context the clipping switch fails to
compile (GLSL 1.20 has no gl_ClipDistance); geometry stages need geometry
shaders of GLSL 1.50. */
TEST_F(ProgramBuilderGLTest, FeatureSweepCompilesAndLinks)
{
	StandardFeatures defaults;
	if(!defaults.legacy)
		VYN_REQUIRE_GL_EXTENSION(GL::EXT_gpu_shader4);

	std::vector<std::vector<const Switch*>> sets;
	for(const Switch& a: switches)
		sets.push_back({ &a });
	for(const Switch* a = std::begin(switches); a!=std::end(switches); ++a)
		for(const Switch* b = a+1; b!=std::end(switches); ++b)
			sets.push_back({ a, b });
	for(bool shading_only: { true, false })
	{
		sets.emplace_back();
		for(const Switch& a: switches)
			if(!shading_only || (a.field!=&StandardFeatures::clipping && a.field!=&StandardFeatures::geometry))
				sets.back().push_back(&a);
	}

	const bool geometry_shaders = GL::ARB_geometry_shader4 && !defaults.legacy;
	unsigned lit_sets = 0;
	for(const auto& set: sets)
	{
		StandardFeatures features;
		std::string label;
		for(const Switch* s: set)
		{
			features.*(s->field) = true;
			label += std::string(label.empty() ? "" : " ")+s->name;
		}
		if(features.geometry && !geometry_shaders)
			continue;
		std::vector<unsigned> light_counts = { 1 };
		if(features.lighting)
			light_counts.push_back(2+lit_sets++%2);
		for(unsigned lights: light_counts)
		{
			features.max_lights = lights;
			SCOPED_TRACE(label+", lights "+std::to_string(lights));
			if(features.clipping && features.legacy)
				EXPECT_THROW(build_and_link(features), GL::compile_error);
			else
				EXPECT_NO_THROW(build_and_link(features));
			Vyn::Test::expect_no_gl_error(label);
		}
	}
}

} // namespace
