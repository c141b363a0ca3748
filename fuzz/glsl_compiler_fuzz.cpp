// Compiles arbitrary bytes as a shading-language module through every pass and
// prints each stage.  The first byte picks the context the compiler sees: its
// shading-language version (low three bits), whether GL_EXT_gpu_shader4 is
// there (bit 3), whether the optimisation loop runs (bit 4) and whether default
// precision statements go in before printing, as for OpenGL ES (bit 5).  Imports
// come from a small in-memory collection that also holds an import cycle.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "datafile/builtin_source.h"
#include "datafile/collection.h"
#include "gl/glsl/default_precision_generator.h"
#include "gl/glsl/program_compiler.h"
#include "io/memory.h"
#include "tests/support/gl_fake_context.h"

namespace {

using namespace Vyn::GL;
using namespace Vyn::GL::ProgramSyntax;

class FuzzCompiler: public ProgramCompiler
{
public:
	explicit FuzzCompiler(bool optimize) { optimization_enabled = optimize; }

	void format_all(bool default_precision)
	{
		for(Stage& stage: module->stages)
		{
			if(default_precision)
				apply<DefaultPrecisionGenerator>(stage);
			const std::string text = format_stage(stage);
			if(stage.required_version.major && text.rfind("#version ", 0)!=0)
				__builtin_trap();
		}
	}
};

const char* const versions[] = { "1.10", "1.20", "1.30", "1.40", "1.50", "3.30", "4.00", "4.50" };

const char lib_module[] =
	"const float k = 1.0;\n"
	"float twice(float x) { return x*2.0; }\n"
	"float one() { return k; }\n"
	"#pragma VYN stage(vertex)\n"
	"layout(location=0) in vec4 position;\n"
	"void main() { out vec3 v = position.xyz; gl_Position = position*one(); }\n"
	"#pragma VYN stage(fragment)\n"
	"out vec4 color;\n"
	"void main() { color = vec4(v, twice(k)); }\n";
const char cycle_a_module[] = "import cycle_b;\nfloat a() { return 1.0; }\n";
const char cycle_b_module[] = "import cycle_a;\nfloat b() { return 2.0; }\n";
const char geometry_module[] =
	"#pragma VYN stage(geometry)\n"
	"layout(triangles) in;\n"
	"layout(triangle_strip, max_vertices=3) out;\n"
	"void main() { for(int i = 0; i<3; ++i) { passthrough[i]; EmitVertex(); } }\n";

Vyn::DataFile::Collection& modules()
{
	static Vyn::DataFile::BuiltinSource source;
	static Vyn::DataFile::Collection collection;
	static bool filled = false;
	if(!filled)
	{
		source.add_object("lib.glsl", lib_module);
		source.add_object("cycle_a.glsl", cycle_a_module);
		source.add_object("cycle_b.glsl", cycle_b_module);
		source.add_object("geometry.glsl", geometry_module);
		collection.add_source(source);
		filled = true;
	}
	return collection;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if(!size)
		return 0;

	const unsigned setup = data[0];
	Vyn::Test::FakeGLContext context;
	context.glsl_version = versions[setup&7];
	if(setup&8)
		context.extensions.push_back("GL_EXT_gpu_shader4");

	const std::string text(reinterpret_cast<const char*>(data+1), size-1);
	Vyn::IO::Memory io(text.data(), text.size());
	FuzzCompiler compiler(!(setup&16));
	try
	{
		compiler.compile(io, &modules(), "fuzz.glsl");
	}
	catch(const std::exception&)
	{
		// Syntax errors, missing modules, unreadable numbers, a missing extension.
		return 0;
	}
	compiler.format_all(setup&32);
	return 0;
}
