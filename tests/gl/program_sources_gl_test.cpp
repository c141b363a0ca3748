// Programs built from a built-in module name, from module source text, from a
// standard feature set and from a data-file block.
#include "gl/program.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datafile/exceptions.h"
#include "gl/compile_error.h"
#include "gl/extensions.h"
#include "gl/glsl/module_program.h"
#include "gl/state.h"
#include "io/stream_errors.h"
#include "strings/format.h"
#include "tests/gl/animation/load_text.h"
#include "tests/gl/shader_sources.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using Vyn::GL::Testing::load_error;
using Vyn::GL::Testing::load_text;
using Vyn::Test::colour_fragment;
using Vyn::Test::passthrough_vertex;

using ProgramSourcesGLTest = Vyn::Test::GLTest;

const char* const module_source =
	"#pragma VYN stage(vertex)\n"
	"layout(location=0) in vec4 position;\n"
	"void main() { gl_Position = position; }\n"
	"#pragma VYN stage(fragment)\n"
	"layout(location=0) out vec4 frag_color;\n"
	"void main() { frag_color = vec4(1.0); }\n";

// The sources of the shaders attached to the program, as GL holds them.
std::vector<std::string> shader_sources(const GL::Program& program)
{
	// At most four attached shader names are read, enough for the two-stage programs here.
	unsigned ids[4];
	int count = 0;
	GL::glGetAttachedShaders(program.get_id(), 4, &count, ids);
	std::vector<std::string> sources;
	for(int i = 0; i<count; ++i)
	{
		// Each source is read into a 16384-byte buffer. The returned length excludes the
		// terminator, so the string holds just the text.
		char text[16384];
		int length = 0;
		GL::glGetShaderSource(ids[i], sizeof(text), &length, text);
		sources.emplace_back(text, length);
	}
	return sources;
}

bool any_contains(const std::vector<std::string>& texts, const std::string& part)
{
	for(const std::string& text: texts)
		if(text.find(part)!=std::string::npos)
			return true;
	return false;
}

// The message of what the constructor throws, or "" when it succeeds.
std::string construction_error(const std::string& text)
{
	// The program is destroyed at the end of the try block, so only construction is tested.
	try
	{
		GL::ModuleProgram program(text);
	}
	catch(const std::exception& e)
	{
		return e.what();
	}
	return "";
}

TEST_F(ProgramSourcesGLTest, ModuleNameOrSourceText)
{
	// A name ending in .glsl is looked up as a built-in module.
	GL::ModuleProgram phong("phong.glsl");
	EXPECT_TRUE(phong.is_linked());
	// phong's vertex stage is common's: the look and light directions pass on.
	const std::vector<std::string> sources = shader_sources(phong);
	EXPECT_EQ(sources.size(), 2u);
	EXPECT_TRUE(any_contains(sources, "eye_look_dir"));
	EXPECT_TRUE(any_contains(sources, "eye_light_dir"));

	GL::ModuleProgram source(module_source);
	EXPECT_TRUE(source.is_linked());
	EXPECT_EQ(shader_sources(source).size(), 2u);

	// A missing module name throws file_not_found, whose message is just the name.
	EXPECT_THROW(GL::ModuleProgram("missing.glsl"), Vyn::IO::file_not_found);
	EXPECT_EQ(construction_error("missing.glsl"), "missing.glsl");
	// Five characters, or a ';' anywhere, make source text whatever the ending.
	for(const char* text: { ".glsl", "float x; phong.glsl" })
	{
		SCOPED_TRACE(text);
		// "<string>" in the message shows that the text was compiled as source rather than looked
		// up as a file.
		EXPECT_NE(construction_error(text).find("<string>"), std::string::npos) << construction_error(text);
	}
}

// Generated programs bind "frag_color" unless legacy.
TEST_F(ProgramSourcesGLTest, StandardFeatureSetOrBlock)
{
	GL::ProgramBuilder::StandardFeatures features;
	// Only non-legacy feature sets need EXT_gpu_shader4.
	if(!features.legacy)
		VYN_REQUIRE_GL_EXTENSION(GL::EXT_gpu_shader4);
	features.lighting = true;
	features.texture = true;
	GL::Program program(features);
	EXPECT_TRUE(program.is_linked());
	EXPECT_EQ(shader_sources(program).size(), 2u);

	GL::Program loaded;
	GL::Program::Loader loader(loaded);
	// A "standard" block builds and links a program from the named features.
	load_text(loader, "standard { material true; lighting true; };");
	EXPECT_TRUE(loaded.is_linked());
	EXPECT_EQ(shader_sources(loaded).size(), 2u);
	// The generated program binds normal to location 2; in a legacy one GL reports -1.
	EXPECT_EQ(GL::glGetAttribLocation(loaded.get_id(), "normal"), features.legacy ? -1 : 2);
}

TEST_F(ProgramSourcesGLTest, LoaderLinksAtTheEndOfTheBlock)
{
	GL::Program program;
	// The loader binds the attribute and attaches both shaders, and links only once the block
	// ends.
	GL::Program::Loader loader(program);
	load_text(loader, Vyn::format("attribute 0 \"position\";\nvertex_shader \"%s\";\nfragment_shader \"%s\";\n",
		passthrough_vertex(), colour_fragment("", "vec4(1.0)")));
	EXPECT_TRUE(program.is_linked());
	EXPECT_EQ(shader_sources(program).size(), 2u);
	EXPECT_EQ(GL::glGetAttribLocation(program.get_id(), "position"), 0);
}

TEST_F(ProgramSourcesGLTest, ShaderThatFailsToCompileFailsTheLoadAtItsStatement)
{
	GL::Program program;
	GL::Program::Loader loader(program);
	const std::string error = load_error(loader, Vyn::format("vertex_shader \"%s\";\nfragment_shader \"%s\";\n",
		passthrough_vertex(), colour_fragment("", "undeclared")));
	// The error starts with the source name "test:" and names compile_error. The vertex shader
	// from the first statement stays attached, and the program stays unlinked.
	EXPECT_EQ(error.compare(0, 5, "test:"), 0) << error;
	EXPECT_NE(error.find("compile_error"), std::string::npos) << error;
	EXPECT_FALSE(program.is_linked());
	EXPECT_EQ(shader_sources(program).size(), 1u);
}

} // namespace
