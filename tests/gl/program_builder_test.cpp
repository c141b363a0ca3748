/*
 * Exercises ProgramBuilder without a real GL: StandardFeatures and custom text go into the
 * constructor, build_graph resolves the needed variables against the standard_variables table, and
 * create_source turns the resolved list into the GLSL of one stage. The static helpers that match
 * names, scan identifiers and rewrite calls are tested on their own. Each test that builds creates
 * a FakeGLContext first, whose GLSL version and extensions decide the dialect of the output, such
 * as 1.30 with uniform blocks or legacy 1.20.
 */
#include "gl/program_builder.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl/invalid_variable_definition.h"
#include "tests/support/gl_fake_context.h"

using namespace Vyn;
using GL::ProgramBuilder;
using StandardFeatures = GL::ProgramBuilder::StandardFeatures;
using ShaderVariable = GL::ProgramBuilder::ShaderVariable;
using Vyn::Test::FakeGLContext;
using Vyn::Test::ScopedEnvironment;

namespace {

// A graph with what it was built from.
struct Graph
{
	// Every variable the graph names, including unresolved references such as the later
	// n_zzz_normal entries.
	ProgramBuilder::VariableList variables;
	// Pointers into variables for those matched to a definition; source_of hands this list to
	// create_source.
	ProgramBuilder::ResolvedList resolved;

	// build_graph fills both lists; a bad definition such as an unknown array size throws from
	// here, not from the builder's constructor.
	explicit Graph(const ProgramBuilder& builder) { builder.build_graph(variables, resolved); }

	// The table rows (counted from 1) that resolved something, ascending.
	std::vector<unsigned> rows() const
	{
		std::set<unsigned> numbers;
		for(const ShaderVariable* var: resolved)
		{
			// A resolved entry from custom text points outside the table and is left out, so
			// CustomVariablesTakeTheirPlace lists only standard rows.
			const auto* first = ProgramBuilder::standard_variables;
			if(var->variable>=first && var->variable<first+ProgramBuilder::standard_variable_count)
				numbers.insert(var->variable-first+1);
		}
		// The set drops duplicates and sorts, so each row appears once whatever the resolve order.
		return std::vector<unsigned>(numbers.begin(), numbers.end());
	}

	// Several entries can share a name: each reference of a standard name is listed, in graph
	// order.
	std::vector<const ShaderVariable*> named(const std::string& name) const
	{
		std::vector<const ShaderVariable*> found;
		for(const ShaderVariable& var: variables)
			if(var.name==name)
				found.push_back(&var);
		return found;
	}

	const ShaderVariable& resolved_as(const std::string& name) const
	{
		for(const ShaderVariable* var: resolved)
			if(var->resolved_name==name)
				return *var;
		// Throwing instead of returning makes a missing name fail the test with the name in the
		// message.
		throw std::runtime_error("no resolved variable "+name);
	}
};

// Returns the invalid_variable_definition message raised while the constructor parses custom text,
// or "no error"; other exceptions reach the test.
std::string builder_error(const std::string& custom)
{
	StandardFeatures features;
	features.custom = custom;
	try
	{
		ProgramBuilder builder(features);
	}
	catch(const GL::invalid_variable_definition& e)
	{
		return e.what();
	}
	return "no error";
}

// Makes a fresh builder and graph per call, so each stage is generated independently.
std::string source_of(const StandardFeatures& features, ProgramBuilder::VariableScope stage)
{
	ProgramBuilder builder(features);
	Graph graph(builder);
	return builder.create_source(graph.resolved, stage);
}

TEST(ProgramBuilderTest, CustomTextErrors)
{
	FakeGLContext context;
	// A statement without its semicolon is reported by its own text, an unknown scope word by that
	// word alone, and an expression of only blanks as no expression.
	const struct { const char* custom; const char* message; } cases[] = {
		{ "vertex vec4 x = color", "vertex vec4 x = color" },
		{ "vertex vec4 x = color; fragment float y", "fragment float y" },
		{ "fog_thing vec4 x;", "fog_thing" },
		{ "uniform vec4 x = ;", "no expression" },
		{ "uniform vec4 x =  \t;", "no expression" },
		{ "function vec3 shade(vec3 n);", "no argument list" },
		{ "function vec3 shade (vec3 n;", "no argument list" },
		{ "function float f (x) = 1.0;", "function with expression" },
		// Without a type or a name nothing could be declared.
		{ "uniform vec4;", "uniform vec4" },
		{ "vertex x = 1.0;", "vertex x = 1.0" },
		{ "=1.0;", "=1.0" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.custom);
		EXPECT_EQ(builder_error(c.custom), c.message);
	}
	// Blank text and empty statements are accepted; a function declaration needs a blank before
	// its parenthesis, as the failing shade(vec3 n) case shows.
	for(const char* good: { "", " \n\t", ";;", "vertex vec4 tint = color*2.0;", "function vec3 shade (vec3 n);",
		"uniform float scale; fragment float y=scale;" })
		EXPECT_EQ(builder_error(good), "no error") << good;
}

TEST(ProgramBuilderTest, NoFeatureGraph)
{
	FakeGLContext context;
	StandardFeatures features;
	ProgramBuilder builder(features);
	Graph graph(builder);
	// The vertex and fragment outputs come first, in that order.
	EXPECT_EQ(graph.variables.front().name, "gl_Position");
	EXPECT_EQ(std::next(graph.variables.begin())->name, "frag_color");
	EXPECT_EQ(graph.rows(), (std::vector<unsigned>{ 2, 5, 24, 56, 67, 72, 85, 87 }));
}

TEST(ProgramBuilderTest, ClippingDistancesComeFirst)
{
	FakeGLContext context;
	StandardFeatures features;
	features.clipping = true;
	features.max_clip_planes = 3;
	ProgramBuilder builder(features);
	Graph graph(builder);
	const ShaderVariable& clip = graph.variables.front();
	// The variable keeps the loop subscript in its name while its resolved name drops it;
	// array_size is max_clip_planes, 3.
	EXPECT_EQ(clip.name, "gl_ClipDistance[i]");
	EXPECT_EQ(clip.variable, &ProgramBuilder::standard_variables[56]);
	EXPECT_EQ(clip.resolved_name, "gl_ClipDistance");
	EXPECT_EQ(clip.array_size, 3u);
}

TEST(ProgramBuilderTest, CustomVariablesTakeTheirPlace)
{
	FakeGLContext context;
	StandardFeatures features;
	features.custom = "vertex vec4 tint = color*2.0; fragment vec4 frag_color = vec4(0.5);";
	ProgramBuilder builder(features);
	Graph graph(builder);
	// The new name resolves nothing; the override is taken before row 2.
	EXPECT_TRUE(graph.named("tint").empty());
	const ShaderVariable& output = graph.resolved_as("frag_color");
	EXPECT_EQ(output.variable->scope, ProgramBuilder::FRAGMENT);
	// The override's expression is kept without the blanks around the equals sign and without its
	// semicolon.
	EXPECT_STREQ(output.variable->expression, "vec4(0.5)");
	EXPECT_STREQ(output.variable->flags, "o");
	// Rows 2, 5 and 24 of NoFeatureGraph drop out once frag_color comes from the custom text.
	EXPECT_EQ(graph.rows(), (std::vector<unsigned>{ 56, 67, 72, 85, 87 }));
}

TEST(ProgramBuilderTest, LightingResolvesSpacesAndArrays)
{
	FakeGLContext context;
	StandardFeatures features;
	features.lighting = true;
	features.max_lights = 4;
	ProgramBuilder builder(features);
	Graph graph(builder);

	// zzz in a name acts as a three-letter wildcard; with lighting alone it resolves to the eye
	// space, row 53.
	const std::vector<const ShaderVariable*> normals = graph.named("n_zzz_normal");
	ASSERT_FALSE(normals.empty());
	EXPECT_EQ(normals.front()->resolved_name, "n_eye_normal");
	EXPECT_EQ(normals.front()->variable, &ProgramBuilder::standard_variables[52]);
	// Later references of the same name hold no table pointer.
	for(std::size_t i = 1; i<normals.size(); ++i)
		EXPECT_FALSE(normals[i]->variable);

	const ShaderVariable& light_dir = graph.resolved_as("eye_light_dir");
	EXPECT_EQ(light_dir.name, "zzz_light_dir[i]");
	EXPECT_EQ(light_dir.variable, &ProgramBuilder::standard_variables[61]);
	// array_size comes from max_lights, 4, as does every per-light array below.
	EXPECT_EQ(light_dir.array_size, 4u);

	const ShaderVariable& lights = graph.resolved_as("light_sources");
	EXPECT_EQ(lights.resolved_block, "Lighting");
	// The block declares its array with MAX_LIGHTS, which LightingSources shows written out as 4.
	EXPECT_EQ(lights.array_subscript, "MAX_LIGHTS");
	EXPECT_EQ(lights.array_size, 4u);

	const ShaderVariable& sum = graph.resolved_as("rgb_light_diffuse");
	// array_sum marks a value summed over the lights, declared once from zero and accumulated in a
	// loop.
	EXPECT_TRUE(sum.array_sum);
	EXPECT_EQ(sum.array_size, 4u);
}

TEST(ProgramBuilderTest, NormalMapResolvesTangentSpace)
{
	FakeGLContext context;
	StandardFeatures features;
	features.lighting = features.normal_map = true;
	ProgramBuilder builder(features);
	Graph graph(builder);
	const std::vector<const ShaderVariable*> normals = graph.named("n_zzz_normal");
	ASSERT_FALSE(normals.empty());
	// With normal_map the wildcard picks tangent space, row 52, and every reference resolves to
	// n_tbn_normal.
	EXPECT_EQ(normals.front()->variable, &ProgramBuilder::standard_variables[51]);
	for(const ShaderVariable* var: normals)
		EXPECT_EQ(var->resolved_name, "n_tbn_normal");
}

TEST(ProgramBuilderTest, BuiltinExpressionsInlineOnlyOnLegacyContexts)
{
	for(bool legacy: { false, true })
	{
		SCOPED_TRACE(legacy);
		// A new fake context per pass, so each pass sees only its own GLSL version.
		FakeGLContext context;
		context.glsl_version = legacy ? "1.20" : "1.30";
		StandardFeatures features;
		features.lighting = true;
		ProgramBuilder builder(features);
		Graph graph(builder);
		for(const char* name: { "vertex", "eye_obj_matrix", "light_sources" })
			EXPECT_EQ(graph.resolved_as(name).inlined, legacy) << name;
	}
}

TEST(ProgramBuilderTest, UnoptimizedVariablesInlineSingleNamesOnly)
{
	FakeGLContext context;
	StandardFeatures features;
	features.lighting = true;
	features.max_lights = 4;
	ProgramBuilder builder(features);
	// With optimization off no variable may sit in a loop, and only expressions that are a single
	// identifier may be inlined.
	builder.set_optimized_variables(false);
	Graph graph(builder);
	for(const ShaderVariable* var: graph.resolved)
	{
		SCOPED_TRACE(var->name);
		EXPECT_FALSE(var->in_loop);
		if(var->inlined)
		{
			unsigned start, length;
			const std::string expression = var->variable->expression;
			// parse_identifier must find an identifier spanning the whole expression; its start is
			// not checked.
			ASSERT_TRUE(ProgramBuilder::parse_identifier(expression.c_str(), start, length));
			EXPECT_EQ(length, expression.size());
		}
	}
	// eye_vertex is a computed product, so it is still declared.
	EXPECT_FALSE(graph.resolved_as("eye_vertex").inlined);
}

TEST(ProgramBuilderTest, InvalidArraySize)
{
	FakeGLContext context;
	StandardFeatures features;
	// SIZE is not an array size the builder knows, so resolving tints fails.
	features.custom = "fragment vec4 frag_color = tints[i]; uniform vec4[SIZE] tints;";
	ProgramBuilder builder(features);
	ProgramBuilder::VariableList variables;
	ProgramBuilder::ResolvedList resolved;
	try
	{
		// The constructor accepted the text; the array size is only checked while building the
		// graph.
		builder.build_graph(variables, resolved);
		ADD_FAILURE() << "no error";
	}
	catch(const GL::invalid_variable_definition& e)
	{
		EXPECT_STREQ(e.what(), "invalid array size");
	}
}

TEST(ProgramBuilderTest, NameMatch)
{
	// Code 0 is no match, 1 an exact match, 2 a match through a zzz wildcard that sets space to
	// the other name's three letters, and 3 a match that differs only by a trailing [i].
	const struct { const char* row; const char* var; int code; const char* space; } cases[] = {
		{ "frag_color", "frag_color", 1, "" },
		{ "frag_color", "frag_colour", 0, "" },
		{ "n_eye_normal", "n_zzz_normal", 2, "eye" },
		{ "n_zzz_normal", "n_tbn_normal", 2, "tbn" },
		{ "zzz_reflect_dir", "eye_reflect_dir", 2, "eye" },
		{ "light_sources", "light_sources[i]", 3, "" },
		{ "rgb_light_diffuse[i]", "rgb_light_diffuse", 3, "" },
		{ "l_diffuse[i]", "l_diffuse[i]", 1, "" },
		{ "horizon_limit", "horizon_limit", 1, "" },
		// Wildcard positions beyond one window of three, or on both sides.
		{ "zzz_zky_dir", "eye_sky_dir", 0, "" },
		{ "zyz_sky_dir", "ezy_sky_dir", 0, "" },
		{ "eye", "eye_light", 0, "" },
		{ "eye_light", "eye", 0, "" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(std::string(c.row)+" / "+c.var);
		const char* space = nullptr;
		EXPECT_EQ(ProgramBuilder::name_match(c.row, c.var, &space), c.code);
		// space is only checked where a wildcard matched; three characters are copied from where
		// it points.
		if(*c.space)
		{
			ASSERT_TRUE(space);
			EXPECT_EQ(std::string(space, 3), c.space);
		}
	}
	// The part after the last :: is kept; a name without :: comes back whole.
	EXPECT_EQ(ProgramBuilder::unqualified_name("Lighting::sky_color"), "sky_color");
	EXPECT_EQ(ProgramBuilder::unqualified_name("a::b::c"), "c");
	EXPECT_EQ(ProgramBuilder::unqualified_name("sky_color"), "sky_color");
}

TEST(ProgramBuilderTest, IdentifierScanning)
{
	// Members after a dot are skipped, and a subscript stays in the identifier only when it is [i]
	// or []; other subscripts split off as identifiers of their own, or vanish when numeric, as
	// b[0] does.
	const struct { const char* text; std::vector<std::string> identifiers; } cases[] = {
		{ "material.diffuse.a*diffuse_sample.a", { "material", "diffuse_sample" } },
		{ "l_diffuse[i]*light_sources[i].diffuse.rgb", { "l_diffuse[i]", "light_sources[i]" } },
		{ "texture2D(normal_map, texture_coord).xyz*2.0-1.0", { "texture2D", "normal_map", "texture_coord" } },
		{ "a[] + b[0] + c[ij] + d[i", { "a[]", "b", "c", "ij", "d", "i" } },
		{ "v.xy2zw", { "v", "zw" } },
		{ "1.0e5 _x", { "e5", "_x" } },
		{ "", { } },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(ProgramBuilder::extract_identifiers(c.text), c.identifiers);
	}
}

TEST(ProgramBuilderTest, ReplaceIdentifiers)
{
	// A replacement containing (...) takes the call's own argument list in that spot when
	// argument_form is set.
	const std::map<std::string, std::string> renames = {
		{ "texture2D", "texture" }, { "shadow2D", "shadow2D(...).r" }, { "material", "m" } };
	// Nested calls are matched by parentheses, so each shadow2D gets .r after its own closing
	// parenthesis; without argument_form the replacement is pasted verbatim.
	const struct { const char* text; bool argument_form; const char* result; } cases[] = {
		{ "texture2D(diffuse_map, texture_coord)", true, "texture(diffuse_map, texture_coord)" },
		{ "shadow2D(shadow, shd_vertex)", true, "shadow2D(shadow, shd_vertex).r" },
		{ "mix(1.0, shadow2D(shadow, f(shd_vertex)), d)", true, "mix(1.0, shadow2D(shadow, f(shd_vertex)).r, d)" },
		{ "shadow2D(shadow2D(a, b), c)", true, "shadow2D(shadow2D(a, b).r, c).r" },
		{ "shadow2D(shadow, shd_vertex)", false, "shadow2D(...).r(shadow, shd_vertex)" },
		// An unclosed call falls back to the plain replacement.
		{ "shadow2D(shadow", true, "shadow2D(...).r(shadow" },
		{ "material.diffuse.a*material.material", false, "m.diffuse.a*m.material" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.text);
		// Only identifiers not preceded by a dot are renamed, so material.material becomes
		// m.material.
		EXPECT_EQ(ProgramBuilder::replace_identifiers(c.text, renames, c.argument_form), c.result);
	}
}

// The prefix every source below opens with on a default fake context.
const char* const header = "#version 130\n#extension GL_ARB_uniform_buffer_object: require\n";

TEST(ProgramBuilderTest, NoFeatureSources)
{
	FakeGLContext context;
	StandardFeatures features;
	// eye_vertex is used once here, so its product is written inside gl_Position in parentheses
	// instead of declared; compare ClippingSource.
	EXPECT_EQ(source_of(features, ProgramBuilder::VERTEX), std::string(header)+
		"uniform mat4 eye_obj_matrix;\n"
		"uniform Transform\n"
		"{\n"
		"\tmat4 projection_matrix;\n"
		"};\n"
		"in vec4 vertex;\n"
		"void main()\n"
		"{\n"
		"\tgl_Position = projection_matrix*(eye_obj_matrix*vertex);\n"
		"}");
	EXPECT_EQ(source_of(features, ProgramBuilder::FRAGMENT), std::string(header)+
		"out vec4 frag_color;\n"
		"void main()\n"
		"{\n"
		"\tfrag_color = vec4(1.0);\n"
		"}");
}

TEST(ProgramBuilderTest, LightingSources)
{
	FakeGLContext context;
	StandardFeatures features;
	features.lighting = true;
	features.max_lights = 4;
	// With 4 lights, the block array, the per-light output and the loop bound all read 4;
	// eye_light_position is declared inside the loop since it depends on i.
	EXPECT_EQ(source_of(features, ProgramBuilder::VERTEX), std::string(header)+
		"struct LightSourceParameters { vec4 position; vec4 diffuse; vec4 specular; };\n"
		"uniform mat3 eye_obj_normal_matrix;\n"
		"uniform mat4 eye_obj_matrix;\n"
		"uniform Lighting\n"
		"{\n"
		"\tLightSourceParameters light_sources[4];\n"
		"};\n"
		"uniform Transform\n"
		"{\n"
		"\tmat4 projection_matrix;\n"
		"};\n"
		"in vec3 normal;\n"
		"in vec4 vertex;\n"
		"out vec3 v_eye_normal;\n"
		"out vec3 v_eye_light_dir[4];\n"
		"void main()\n"
		"{\n"
		"\tv_eye_normal = eye_obj_normal_matrix*normal;\n"
		"\tvec4 eye_vertex = eye_obj_matrix*vertex;\n"
		"\tfor(int i=0; i<4; ++i)\n"
		"\t{\n"
		"\t\tvec4 eye_light_position = light_sources[i].position;\n"
		"\t\tv_eye_light_dir[i] = normalize(eye_light_position.xyz-eye_vertex.xyz*eye_light_position.w);\n"
		"\t}\n"
		"\tgl_Position = projection_matrix*eye_vertex;\n"
		"}");
	// The summed array starts from zero.
	EXPECT_EQ(source_of(features, ProgramBuilder::FRAGMENT), std::string(header)+
		"struct LightSourceParameters { vec4 position; vec4 diffuse; vec4 specular; };\n"
		"uniform Lighting\n"
		"{\n"
		"\tLightSourceParameters light_sources[4];\n"
		"};\n"
		"in vec3 v_eye_normal;\n"
		"in vec3 v_eye_light_dir[4];\n"
		"out vec4 frag_color;\n"
		"void main()\n"
		"{\n"
		"\tvec3 n_eye_normal = normalize(v_eye_normal);\n"
		"\tvec3 rgb_light_diffuse = vec3(0.0);\n"
		"\tfor(int i=0; i<4; ++i)\n"
		"\t{\n"
		"\t\trgb_light_diffuse += max(dot(n_eye_normal, normalize(v_eye_light_dir[i])), 0.0)*light_sources[i].diffuse.rgb;\n"
		"\t}\n"
		"\tfrag_color = vec4(rgb_light_diffuse, vec4(1.0).a);\n"
		"}");
}

TEST(ProgramBuilderTest, SpecularMaterialWithTwoLights)
{
	FakeGLContext context;
	StandardFeatures features;
	features.lighting = features.material = features.specular = true;
	features.max_lights = 2;
	// The diffuse sum gets its size from the lights although the specular rows
	// reach them first.
	const std::string fragment = source_of(features, ProgramBuilder::FRAGMENT);
	// Only the text from void main() onward is compared.
	EXPECT_EQ(fragment.substr(fragment.find("void main()")),
		"void main()\n"
		"{\n"
		"\tvec3 n_eye_normal = normalize(v_eye_normal);\n"
		"\tvec3 rgb_light_diffuse = vec3(0.0);\n"
		"\tfor(int i=0; i<2; ++i)\n"
		"\t{\n"
		"\t\trgb_light_diffuse += max(dot(n_eye_normal, normalize(v_eye_light_dir[i])), 0.0)*light_sources[i].diffuse.rgb;\n"
		"\t}\n"
		"\tvec3 rgb_light_specular = vec3(0.0);\n"
		"\tfor(int i=0; i<2; ++i)\n"
		"\t{\n"
		"\t\trgb_light_specular += pow(max(dot(normalize(v_eye_light_dir[i]-v_eye_incident_dir), n_eye_normal), 0.0), material.shininess)*light_sources[i].specular.rgb;\n"
		"\t}\n"
		"\tfrag_color = vec4(((ambient_color.rgb*material.ambient.rgb)+(rgb_light_diffuse*material.diffuse.rgb)+(rgb_light_specular*material.specular.rgb)), material.diffuse.a);\n"
		"}");
	// The light directions keep size 2 on the fragment input too.
	EXPECT_NE(fragment.find("in vec3 v_eye_light_dir[2];\n"), std::string::npos) << fragment;
}

TEST(ProgramBuilderTest, OneLightIsElementZero)
{
	FakeGLContext context;
	StandardFeatures features;
	features.lighting = true;
	const std::string fragment = source_of(features, ProgramBuilder::FRAGMENT);
	// With the default of one light, the subscript becomes a literal 0 and no loop is written.
	EXPECT_NE(fragment.find("light_sources[0].diffuse.rgb"), std::string::npos) << fragment;
	EXPECT_EQ(fragment.find("for("), std::string::npos) << fragment;
}

TEST(ProgramBuilderTest, WithoutUniformBlocks)
{
	// Listing the extension in VYNGL_DISABLE_EXTENSIONS before the context is made takes uniform
	// blocks away: no #extension line, and projection_matrix becomes a plain uniform.
	ScopedEnvironment disable("VYNGL_DISABLE_EXTENSIONS", "GL_ARB_uniform_buffer_object");
	FakeGLContext context;
	StandardFeatures features;
	EXPECT_EQ(source_of(features, ProgramBuilder::VERTEX),
		"#version 130\n"
		"uniform mat4 projection_matrix;\n"
		"uniform mat4 eye_obj_matrix;\n"
		"in vec4 vertex;\n"
		"void main()\n"
		"{\n"
		"\tgl_Position = projection_matrix*(eye_obj_matrix*vertex);\n"
		"}");
}

TEST(ProgramBuilderTest, LegacySources)
{
	FakeGLContext context;
	context.glsl_version = "1.20";
	StandardFeatures features;
	features.lighting = features.texture = true;
	const std::string vertex = source_of(features, ProgramBuilder::VERTEX);
	const std::string fragment = source_of(features, ProgramBuilder::FRAGMENT);
	// Neither legacy stage has a #version line, uniform matrices or generic vertex attributes.
	for(const std::string* source: { &vertex, &fragment })
	{
		EXPECT_EQ(source->find("#version"), std::string::npos);
		EXPECT_EQ(source->find("uniform mat4"), std::string::npos);
		EXPECT_EQ(source->find("attribute vec4 vertex"), std::string::npos);
	}
	// Built-in matrices, vertex and light sources stand in for the uniforms and attributes of
	// 1.30, and outputs are varyings and gl_FragColor.
	EXPECT_NE(vertex.find("gl_ModelViewMatrix*gl_Vertex"), std::string::npos) << vertex;
	EXPECT_NE(vertex.find("gl_LightSource[0].position"), std::string::npos) << vertex;
	EXPECT_NE(vertex.find("varying vec2 v_texture_coord;"), std::string::npos) << vertex;
	EXPECT_NE(fragment.find("varying vec2 v_texture_coord;"), std::string::npos) << fragment;
	EXPECT_NE(fragment.find("gl_FragColor = "), std::string::npos) << fragment;
	EXPECT_NE(fragment.find("texture2D(diffuse_map, v_texture_coord)"), std::string::npos) << fragment;
	EXPECT_NE(fragment.find("uniform sampler2D diffuse_map;"), std::string::npos) << fragment;
}

TEST(ProgramBuilderTest, GeometryRenamesFragmentInputs)
{
	FakeGLContext context;
	StandardFeatures features;
	features.lighting = features.geometry = true;
	const std::string vertex = source_of(features, ProgramBuilder::VERTEX);
	const std::string fragment = source_of(features, ProgramBuilder::FRAGMENT);
	EXPECT_NE(vertex.find("out vec3 v_eye_normal;"), std::string::npos) << vertex;
	EXPECT_NE(fragment.find("in vec3 g_eye_normal;"), std::string::npos) << fragment;
	// With a geometry stage, the vertex stage still writes v_ names and the fragment stage reads
	// only the g_ ones.
	EXPECT_EQ(fragment.find("v_eye_normal"), std::string::npos) << fragment;
}

TEST(ProgramBuilderTest, ClippingSource)
{
	FakeGLContext context;
	StandardFeatures features;
	features.clipping = true;
	features.max_clip_planes = 2;
	// gl_ClipDistance is redeclared with the plane count, 2; eye_vertex is used twice, in the loop
	// and for gl_Position, so it is declared once.
	EXPECT_EQ(source_of(features, ProgramBuilder::VERTEX), std::string(header)+
		"struct ClipPlane { vec4 equation; };\n"
		"uniform mat4 eye_obj_matrix;\n"
		"uniform Clipping\n"
		"{\n"
		"\tClipPlane clip_planes[2];\n"
		"};\n"
		"uniform Transform\n"
		"{\n"
		"\tmat4 projection_matrix;\n"
		"};\n"
		"in vec4 vertex;\n"
		"out float gl_ClipDistance[2];\n"
		"void main()\n"
		"{\n"
		"\tvec4 eye_vertex = eye_obj_matrix*vertex;\n"
		"\tfor(int i=0; i<2; ++i)\n"
		"\t{\n"
		"\t\tgl_ClipDistance[i] = dot(eye_vertex, clip_planes[i].equation);\n"
		"\t}\n"
		"\tgl_Position = projection_matrix*eye_vertex;\n"
		"}");
}

TEST(ProgramBuilderTest, ValuesUsedOnceAreWrittenInPlace)
{
	FakeGLContext context;
	StandardFeatures features;
	features.lighting = features.normal_map = true;
	const std::string vertex = source_of(features, ProgramBuilder::VERTEX);
	// The tangent product appears in place inside the matrix constructor rather than as its own
	// variable.
	EXPECT_NE(vertex.find("mat3((eye_obj_normal_matrix*tangent), "), std::string::npos) << vertex;
}

TEST(ProgramBuilderTest, CustomFunctionsAndOverrides)
{
	FakeGLContext context;
	StandardFeatures features;
	// The function waits behind the override that refers to it.
	features.custom = "fragment vec4 frag_color = vec4(shade(vec3(1.0)), 1.0);\nfunction vec3 shade (vec3 n);";
	// The prototype is written without the blank the custom text needed, ahead of the output
	// declaration.
	EXPECT_EQ(source_of(features, ProgramBuilder::FRAGMENT), std::string(header)+
		"vec3 shade(vec3 n);\n"
		"out vec4 frag_color;\n"
		"void main()\n"
		"{\n"
		"\tfrag_color = vec4(shade(vec3(1.0)), 1.0);\n"
		"}");
}

} // namespace
