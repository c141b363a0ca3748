// Compiling shading-language modules: ProgramCompiler (parse, passes, printing)
// beside Mesa's glCompileShader and glLinkProgram of the printed stages, per
// module, on a private Xvfb with Mesa's shader cache off.  The modules are the
// built-in ones found in the library, else three stand-ins of their kind.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "datafile/builtin_source.h"
#include "gl/builtin_library.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/glsl/program_compiler.h"
#include "io/seekable.h"
#include "tests/support/gl_session.h"

using namespace Vyn;

namespace {

// Each name is opened as name+".glsl" in the built-in library; names that cannot be read or are
// empty are skipped.
const char* const builtin_names[] = { "ambientocclusion", "ambientocclusion_combine", "ambientocclusion_occlude",
	"bloom", "bloom_blur", "bloom_combine", "colorcurve", "common", "phong", "postprocess", "singlepass", "unlit",
	"vyn_interface" };

const char* const flat_module =
	"uniform mat4 projection_matrix;\n"
	"uniform vec4 tint;\n"
	"#pragma VYN stage(vertex)\n"
	"layout(location=0) in vec4 vertex;\n"
	"void main() { gl_Position = projection_matrix*vertex; }\n"
	"#pragma VYN stage(fragment)\n"
	"layout(location=0) out vec4 frag_color;\n"
	"void main() { frag_color = tint; }\n";

// The out declarations inside main and the passthrough statement are not plain GLSL, so Mesa is
// given only the stages ProgramCompiler prints, never this text.
const char* const lit_module =
	"struct Light { vec4 position; vec4 diffuse; vec4 specular; };\n"
	"struct Material { vec4 ambient; vec4 diffuse; vec4 specular; float shininess; };\n"
	"uniform mat4 projection_matrix;\n"
	"uniform mat4 eye_obj_matrix;\n"
	"uniform mat3 eye_obj_normal_matrix;\n"
	"uniform Lighting { Light light_sources[2]; vec4 ambient_color; vec4 fog_color; float fog_density; };\n"
	"uniform Material material;\n"
	"uniform sampler2D diffuse_map;\n"
	"const bool use_texture = true;\n"
	"const bool use_fog = false;\n"
	"const int max_lights = 2;\n"
	"#pragma VYN stage(vertex)\n"
	"layout(location=0) in vec4 vertex;\n"
	"layout(location=2) in vec3 normal;\n"
	"layout(location=3) in vec2 texcoord;\n"
	"void main()\n"
	"{\n"
	"\tout vec4 eye_vertex = eye_obj_matrix*vertex;\n"
	"\tout vec3 eye_normal = eye_obj_normal_matrix*normal;\n"
	"\tout float fog_coord = eye_vertex.z;\n"
	"\tgl_Position = projection_matrix*eye_vertex;\n"
	"\tpassthrough;\n"
	"}\n"
	"#pragma VYN stage(fragment)\n"
	"layout(location=0) out vec4 frag_color;\n"
	"vec4 surface() { if(use_texture) return material.diffuse*texture(diffuse_map, texcoord); else return material.diffuse; }\n"
	"vec3 one_light(Light light, vec3 n, vec3 look, vec3 diffuse)\n"
	"{\n"
	"\tvec3 dir = normalize(light.position.xyz-eye_vertex.xyz*light.position.w);\n"
	"\tvec3 result = light.diffuse.rgb*diffuse*max(dot(dir, n), 0.0);\n"
	"\tfloat alignment = max(dot(reflect(-dir, n), look), 0.0);\n"
	"\tif(alignment>0.0)\n"
	"\t\tresult += light.specular.rgb*material.specular.rgb*pow(alignment, material.shininess);\n"
	"\treturn result;\n"
	"}\n"
	"void main()\n"
	"{\n"
	"\tvec3 n = normalize(eye_normal);\n"
	"\tvec3 look = normalize(-eye_vertex.xyz);\n"
	"\tvec4 diffuse = surface();\n"
	"\tvec3 color = ambient_color.rgb*diffuse.rgb;\n"
	"\tfor(int i = 0; i<max_lights; ++i)\n"
	"\t\tcolor += one_light(light_sources[i], n, look, diffuse.rgb);\n"
	"\tif(use_fog)\n"
	"\t\tcolor = mix(fog_color.rgb, color, exp(fog_coord*fog_density));\n"
	"\tfrag_color = vec4(color, diffuse.a);\n"
	"}\n";

const char* const blur_module =
	"uniform sampler2D source;\n"
	"uniform vec2 size;\n"
	"uniform float radius;\n"
	"#pragma VYN stage(vertex)\n"
	"layout(location=0) in vec2 vertex;\n"
	"void main() { out vec2 coord = vertex*0.5+0.5; gl_Position = vec4(vertex, 0.0, 1.0); }\n"
	"#pragma VYN stage(fragment)\n"
	"layout(location=0) out vec4 frag_color;\n"
	"float weight(float x) { return exp(-x*x/(2.0*radius*radius)); }\n"
	"void main()\n"
	"{\n"
	"\tvec4 sum = vec4(0.0);\n"
	"\tfloat total = 0.0;\n"
	"\tfor(int i = -8; i<=8; ++i)\n"
	"\t{\n"
	"\t\tfloat w = weight(float(i));\n"
	"\t\tsum += texture(source, coord+vec2(float(i), 0.0)/size)*w;\n"
	"\t\ttotal += w;\n"
	"\t}\n"
	"\tfrag_color = sum/total;\n"
	"}\n";

// name labels the benchmark and gives the source name passed to compile; text is the module
// source.
struct Module
{
	std::string name;
	std::string text;
};

// Derives from ProgramCompiler so that stages() can reach module and format_stage after compile
// has run.
class BenchCompiler: public GL::ProgramCompiler
{
public:
	std::vector<std::pair<GLenum, std::string>> stages() const
	{
		// stage.type is used as an index, so the order must match the stage type values: 1 vertex,
		// 2 geometry, 3 fragment.
		static const GLenum types[] = { 0, GL_VERTEX_SHADER, GL_GEOMETRY_SHADER, GL_FRAGMENT_SHADER };
		std::vector<std::pair<GLenum, std::string>> result;
		// Adds one (shader type, printed source) pair per stage, in the module's stage order.
		for(GL::ProgramSyntax::Stage& stage: module->stages)
			result.emplace_back(types[stage.type], format_stage(stage));
		return result;
	}
};

std::string read_builtin(const std::string& name)
{
	// The unique_ptr owns whatever open returns; a null result means the file is missing and
	// yields an empty string.
	std::unique_ptr<IO::Seekable> io(GL::get_builtin_library().open(name+".glsl"));
	if(!io)
		return std::string();
	std::string text;
	char block[4096];
	// The loop stops when read returns 0; each block appends only the count of bytes actually
	// read.
	while(unsigned count = io->read(block, sizeof(block)))
		text.append(block, count);
	return text;
}

// The program's id, or 0 when a stage or the link fails.
unsigned compile_and_link(const std::vector<std::pair<GLenum, std::string>>& stages)
{
	const unsigned program = GL::glCreateProgram();
	for(const auto& stage: stages)
	{
		// Each stage's compile status is not checked separately, so a stage that fails to compile
		// shows up as a failed link.
		const unsigned shader = GL::glCreateShader(stage.first);
		const char* text = stage.second.c_str();
		GL::glShaderSource(shader, 1, &text, nullptr);
		GL::glCompileShader(shader);
		GL::glAttachShader(program, shader);
		// Deleting a shader after attaching it only marks it; GL keeps it alive until the program
		// no longer uses it.
		GL::glDeleteShader(shader);
	}
	GL::glLinkProgram(program);
	int linked = 0;
	GL::glGetProgramiv(program, GL_LINK_STATUS, &linked);
	if(!linked)
	{
		// The program is deleted on failure, so callers only need to delete nonzero ids.
		GL::glDeleteProgram(program);
		return 0;
	}
	return program;
}

// The modules whose printed stages link in the context.
std::vector<Module> modules()
{
	std::vector<Module> found;
	for(const char* name: builtin_names)
		if(std::string text = read_builtin(name); !text.empty())
			found.push_back({ name, text });
	// If no built-in module could be read, the three modules defined in this file are used
	// instead.
	if(found.empty())
		found = { { "flat", flat_module }, { "lit", lit_module }, { "blur", blur_module } };

	std::vector<Module> usable;
	for(Module& module: found)
	{
		// A fresh compiler per module, so no state carries from one module to the next.
		BenchCompiler compiler;
		compiler.compile(module.text, module.name+".glsl");
		const auto stages = compiler.stages();
		// A module that prints no stages has nothing to give Mesa and is left out.
		if(stages.empty())
			continue;
		// This is a test link whose program is deleted at once; only modules that link get
		// benchmarks.
		if(const unsigned program = compile_and_link(stages))
		{
			GL::glDeleteProgram(program);
			usable.push_back(module);
		}
	}
	return usable;
}

void compile_with_ours(benchmark::State& state, const Module& module)
{
	for(auto _: state)
	{
		// Construction, compiling and printing of the stages are all inside the timed loop.
		BenchCompiler compiler;
		compiler.compile(module.text, module.name+".glsl");
		benchmark::DoNotOptimize(compiler.stages());
	}
}

void compile_with_mesa(benchmark::State& state, const Module& module)
{
	// The module is compiled once before the loop, so only Mesa's compile and link are timed; GL
	// ignores glDeleteProgram(0) when a link fails.
	BenchCompiler compiler;
	compiler.compile(module.text, module.name+".glsl");
	const auto stages = compiler.stages();
	for(auto _: state)
		GL::glDeleteProgram(compile_and_link(stages));
}

} // namespace

int main(int argc, char** argv)
{
	// Every glCompileShader must really compile.
	setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
	// Called after the environment variable is set and before the GL session is opened.
	benchmark::Initialize(&argc, argv);

	// The context has to exist before modules() runs, because modules() compiles and links
	// programs.
	Test::GLSession* session = Test::shared_gl_session();
	if(!session)
	{
		std::fprintf(stderr, "no GL context: %s\n", Test::gl_session_failure().c_str());
		return 1;
	}
	// This object lives until main returns, so it covers module selection and every benchmark run.
	const GL::ExtensionRequirement shaders(GL::ARB_shader_objects);

	// Static, so the list lives for the rest of the program.
	static const std::vector<Module> list = modules();
	for(const Module& module: list)
	{
		// Each module gets a pair of benchmarks, such as "ProgramCompiler/lit" and
		// "MesaCompileLink/lit".
		benchmark::RegisterBenchmark(("ProgramCompiler/"+module.name).c_str(), compile_with_ours, module)->Unit(benchmark::kMicrosecond);
		benchmark::RegisterBenchmark(("MesaCompileLink/"+module.name).c_str(), compile_with_mesa, module)->Unit(benchmark::kMicrosecond);
	}
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
