/*
 * Checks the built-in GLSL modules registered by add_builtin_modules, without a GL context. Each
 * file is read from a BuiltinSource, parsed with ProgramParser, and reduced by interface_of to
 * text that is compared with the modules table. read_module collects a file's text, interface_of
 * writes one line per global declaration under a heading per stage, and the table pairs each file
 * name with its expected interface. A last test checks that each vertex main ends with a
 * Passthrough statement.
 */
#include "gl/builtin_modules.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datafile/builtin_source.h"
#include "gl/glsl/program_parser.h"
#include "io/seekable.h"
#include "tests/gl/glsl/syntax_dump.h"

using namespace Vyn;
using namespace Vyn::GL::ProgramSyntax;

namespace {

std::string read_module(const DataFile::BuiltinSource& source, const std::string& name)
{
	std::unique_ptr<IO::Seekable> io(source.open(name));
	// A name that open cannot find gives a marker text, so the comparison fails with a readable
	// value instead of dereferencing null.
	if(!io)
		return "(missing)";
	std::string text;
	char buffer[1024];
	// Reads in chunks of up to 1024 bytes until read returns 0, appending only the len bytes
	// actually read.
	while(unsigned len = io->read(buffer, sizeof(buffer)))
		text.append(buffer, len);
	return text;
}

// The interface of a module: one line per global declaration, functions by
// their signature only, each section after a "-- stage" line.
std::string interface_of(const Module& module)
{
	// names is indexed by stage.type, so its order has to match the numeric values of the stage
	// types.
	static const char* const names[] = { "shared", "vertex", "geometry", "fragment" };
	std::string out;
	auto add_section = [&out](const Stage& stage) {
		for(const auto& statement: stage.content.body)
		{
			// Functions are written as return type, name and parameters only, so a change inside a
			// body does not change the interface. All other statements go through the syntax
			// dumper.
			if(const auto* func = dynamic_cast<const FunctionDeclaration*>(statement.get()))
			{
				out += func->return_type+" "+func->name+"(";
				for(std::size_t i = 0; i<func->parameters.size(); ++i)
					out += (i ? ", " : "")+func->parameters[i]->type+" "+func->parameters[i]->name;
				out += ")\n";
			}
			else
				out += GlslTest::Dumper::of(*statement)+"\n";
		}
	};
	// The shared section has no heading. Each stage after it gets a "-- name" line even when
	// empty, as phong's vertex section shows.
	add_section(module.shared);
	for(const Stage& stage: module.stages)
	{
		out += std::string("-- ")+names[stage.type]+"\n";
		add_section(stage);
	}
	return out;
}

struct ModuleCase
{
	const char* name;
	const char* interface;
};

// Each entry is the exact text interface_of must produce. Adjacent string literals are joined into
// one line by the compiler.
const ModuleCase modules[] = {
	{ "ambientocclusion.glsl",
		"const int max_samples = 32;\n"
		"uniform mat4 projection_matrix;\n"
		"uniform sampler2D depth;\n"
		"uniform sampler2D occlusion;\n"
		"uniform sampler2D rotate;\n"
		"uniform AmbientOcclusionParams {mat4 inverse_projection; float darkness; vec3 sample_points[max_samples];"
		" int n_samples; float occlusion_radius;};\n"
		"-- fragment\n"
		"vec3 project(vec3 position)\n"
		"vec3 unproject(vec3 position)\n" },
	{ "ambientocclusion_combine.glsl",
		"import postprocess;\n"
		"import ambientocclusion;\n"
		"-- fragment\n"
		"void main()\n" },
	{ "ambientocclusion_occlude.glsl",
		"import postprocess;\n"
		"import ambientocclusion;\n"
		"-- fragment\n"
		"void main()\n" },
	{ "bloom.glsl",
		"uniform sampler2D blurred;\n"
		"uniform int size;\n"
		"uniform float factors[19];\n"
		"uniform float strength;\n"
		"uniform vec2 delta;\n" },
	{ "bloom_blur.glsl",
		"import postprocess;\n"
		"import bloom;\n"
		"-- fragment\n"
		"void main()\n" },
	{ "bloom_combine.glsl",
		"import postprocess;\n"
		"import bloom;\n"
		"-- fragment\n"
		"void main()\n" },
	{ "colorcurve.glsl",
		"import postprocess;\n"
		"uniform sampler1D curve;\n"
		"uniform ToneMapping {float exposure; vec3 brightness_response;};\n"
		"-- fragment\n"
		"void main()\n" },
	{ "common.glsl",
		"import vyn_interface;\n"
		"const bool use_diffuse_map = false;\n"
		"const bool use_normal_map = false;\n"
		"-- vertex\n"
		"vec4 get_vertex_position()\n"
		"vec3 get_vertex_normal()\n"
		"void transform()\n"
		"void main()\n"
		"-- fragment\n"
		"vec4 get_diffuse_sample()\n"
		"vec3 get_normal_sample()\n"
		"vec4 get_environment_sample(vec3 direction)\n"
		"vec3 get_reflection(vec3 normal, vec3 look)\n"
		"vec3 apply_fog(vec3 color)\n" },
	{ "phong.glsl",
		"import vyn_interface;\n"
		"import common;\n"
		"const bool use_specular = false;\n"
		"const bool use_sky = false;\n"
		"const bool use_fog = false;\n"
		"const bool use_shadow_map = false;\n"
		"const bool use_environment_map = false;\n"
		"-- vertex\n"
		"-- fragment\n"
		"vec4 get_diffuse_color()\n"
		"vec3 phong_ambient(vec3 surface_diffuse)\n"
		"vec3 phong_one_light(vec3 light, vec3 normal, vec3 look, vec3 light_color, vec3 surface_diffuse,"
		" vec3 surface_specular, float shininess)\n"
		"vec3 phong_lighting(vec3 normal, vec3 look, vec3 surface_diffuse, vec3 surface_specular, float shininess)\n"
		"void main()\n" },
	{ "postprocess.glsl",
		"uniform sampler2D source;\n"
		"-- vertex\n"
		"layout(location=0) in vec4 vertex;\n"
		"void main()\n"
		"-- fragment\n"
		"layout(location=0) out vec4 frag_color;\n" },
	{ "singlepass.glsl",
		"import vyn_interface;\n"
		"const bool use_diffuse_map = false;\n"
		"const bool use_normal_map = false;\n"
		"const bool use_vertex_color = false;\n"
		"const bool use_lighting = false;\n"
		"const bool use_specular = false;\n"
		"const bool use_sky = false;\n"
		"const bool use_fog = false;\n"
		"const bool use_shadow_map = false;\n"
		"const bool use_environment_map = false;\n"
		"-- vertex\n"
		"vec4 get_vertex_position()\n"
		"vec3 get_vertex_normal()\n"
		"void singlepass_transform_and_lighting()\n"
		"void main()\n"
		"-- fragment\n"
		"vec3 normal;\n"
		"vec4 diffuse_sample;\n"
		"vec4 get_diffuse_sample()\n"
		"vec3 get_normal_sample()\n"
		"vec4 get_environment_sample(vec3 direction)\n"
		"vec3 singlepass_lighting()\n"
		"float singlepass_transparency()\n"
		"vec3 singlepass_reflection()\n"
		"vec4 singlepass_color()\n"
		"void main()\n" },
	{ "unlit.glsl",
		"import vyn_interface;\n"
		"import common;\n"
		"const bool use_vertex_color = false;\n"
		"const bool use_fog = false;\n"
		"-- fragment\n"
		"vec4 get_diffuse_color()\n"
		"void main()\n" },
	{ "vyn_interface.glsl",
		"struct LightSourceParameters {vec4 position; vec4 diffuse; vec4 specular;};\n"
		"struct MaterialParameters {vec4 ambient; vec4 diffuse; vec4 specular; float shininess;};\n"
		"struct ClipPlane {vec4 equation;};\n"
		"uniform mat4 eye_obj_matrix;\n"
		"uniform mat3 eye_obj_normal_matrix;\n"
		"uniform Transform {mat4 projection_matrix;};\n"
		"uniform Material {MaterialParameters material; float reflectivity;};\n"
		"uniform Lighting {LightSourceParameters light_sources[1]; vec4 ambient_color; vec4 sky_color;"
		" vec3 eye_zenith_dir; float horizon_limit; vec4 fog_color; float fog_start_distance; float fog_density;};\n"
		"uniform sampler2D diffuse_map;\n"
		"uniform sampler2D normal_map;\n"
		"uniform sampler2DShadow shadow;\n"
		"uniform ShadowMap {float shadow_darkness; mat4 shd_eye_matrix;};\n"
		"uniform samplerCube environment;\n"
		"uniform EnvMap {mat3 env_eye_matrix;};\n"
		"const int max_clip_planes = 0;\n"
		"uniform Clipping {ClipPlane clip_planes[max_clip_planes];};\n"
		"-- vertex\n"
		"layout(location=0) in vec4 vertex;\n"
		"layout(location=2) in vec3 normal;\n"
		"layout(location=3) in vec4 color;\n"
		"layout(location=4) in vec3 tangent;\n"
		"layout(location=5) in vec3 binormal;\n"
		"layout(location=8) in vec4 texcoord;\n"
		"-- fragment\n"
		"layout(location=0) out vec4 frag_color;\n" },
};

TEST(BuiltinModulesTest, RegistersTheThirteenModulesByFileName)
{
	DataFile::BuiltinSource source;
	GL::add_builtin_modules(source);
	// Each of the 13 table entries must open by its file name. A name without .glsl, or a file not
	// registered, must not open.
	for(const ModuleCase& module: modules)
	{
		SCOPED_TRACE(module.name);
		std::unique_ptr<IO::Seekable> io(source.open(module.name));
		ASSERT_TRUE(io);
	}
	EXPECT_FALSE(source.open("common"));
	EXPECT_FALSE(source.open("fade.glsl"));
}

// Names, types, blocks, members, locations, switches and functions: what the
// renderer, the effects and data-file modules rely on.
TEST(BuiltinModulesTest, EachModuleParsesWithItsInterface)
{
	DataFile::BuiltinSource source;
	GL::add_builtin_modules(source);
	for(const ModuleCase& module: modules)
	{
		SCOPED_TRACE(module.name);
		GL::ProgramParser parser;
		const std::string text = read_module(source, module.name);
		// The dumped interface has to match the table text exactly, down to spacing and order.
		EXPECT_EQ(interface_of(*parser.parse(text, module.name)), module.interface);
	}
}

// Every vertex main forwards the attributes; the section a main lives in is the
// one that ends with it.
TEST(BuiltinModulesTest, VertexMainsEndWithPassthrough)
{
	DataFile::BuiltinSource source;
	GL::add_builtin_modules(source);
	for(const char* name: { "common.glsl", "singlepass.glsl", "postprocess.glsl" })
	{
		SCOPED_TRACE(name);
		GL::ProgramParser parser;
		const Module& module = *parser.parse(read_module(source, name), name);
		// The vertex stage is expected to come first in stages, which the ASSERT checks before the
		// cast.
		const Stage& vertex = module.stages.front();
		ASSERT_EQ(vertex.type, VERTEX);
		// A dynamic_cast to a reference throws std::bad_cast if the last statement is not a
		// function, and the test then fails.
		const auto& main = dynamic_cast<const FunctionDeclaration&>(*vertex.content.body.back());
		EXPECT_EQ(main.name, "main");
		EXPECT_TRUE(dynamic_cast<const Passthrough*>(main.body.body.back().get()));
	}
}

} // namespace
