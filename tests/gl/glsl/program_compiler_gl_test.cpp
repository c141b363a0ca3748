// The compiler's printed stages compiled and linked by the context, then drawn:
// each test module fills a small viewport with its colour, with and without
// the optimisation loop, and the locations of the source reach the program.
#include <array>
#include <map>
#include <stdexcept>
#include <string>

#include <GL/gl.h>

#include "gl/compile_error.h"
#include "gl/extension.h"
#include "gl/extensions.h"
#include "gl/glsl/program_compiler.h"
#include "gl/invalid_operation.h"
#include "gl/program.h"
#include "gl/state.h"
#include "gl/unsupported_extension.h"
#include "gl/version.h"
#include "io/file.h"
#include "tests/support/gl_session.h"
#include "tests/support/gl_test.h"

namespace {

using namespace Vyn;
using Colour = std::array<float, 4>;

// The value every module reads from its "tint" input.
const Colour tint = { 0.2f, 0.4f, 0.6f, 1.0f };
// Pixels per side of the square viewport; draw reads the pixel at (4, 4).
const int viewport_size = 8;

// Sets the optimisation flag before any compile. locations returns the map of the first compiled
// stage of the given type, so module must already hold a compiled result.
class TestCompiler: public GL::ProgramCompiler
{
public:
	explicit TestCompiler(bool optimize) { optimization_enabled = optimize; }

	const std::map<std::string, unsigned>& locations(GL::ProgramSyntax::StageType type) const
	{
		for(const GL::ProgramSyntax::Stage& stage: module->stages)
			if(stage.type==type)
				return stage.locations;
		// Reached when the compiled module has no stage of that type.
		throw std::logic_error("no such stage");
	}
};

class ProgramCompilerGLTest: public Test::GLTest
{
protected:
	void SetUp() override
	{
		GLTest::SetUp();
		// If the base setup skipped or failed, the extension requirements below are not checked.
		if(IsSkipped() || HasFatalFailure())
			return;
		VYN_REQUIRE_GL_EXTENSION(GL::ARB_shader_objects);
		VYN_REQUIRE_GL_EXTENSION(GL::ARB_vertex_shader);
		VYN_REQUIRE_GL_EXTENSION(GL::ARB_fragment_shader);
		VYN_REQUIRE_GL_EXTENSION(GL::ARB_vertex_buffer_object);
	}

	static void compile_file(TestCompiler& compiler, const std::string& name)
	{
		// The file is read from the test data directory, and its bare name is also given to
		// compile as the source name.
		IO::File file(std::string(VYN_TEST_DATA_DIR)+"/"+name);
		compiler.compile(file, name);
	}

	// Compiled, attached and linked.
	static void build(GL::Program& program, const std::string& name, bool optimize)
	{
		TestCompiler compiler(optimize);
		compile_file(compiler, name);
		// add_shaders must follow compile, or it throws invalid_operation, and link must follow
		// add_shaders.
		compiler.add_shaders(program);
		program.link();
	}

	// Draws a quad over the viewport and reads its centre.  The vertex array
	// object, where there is one, lets a core profile draw too.
	static Colour draw(const GL::Program& program)
	{
		// Four vertices (x, y, z, w) forming a triangle strip that covers clip space from -1 to 1
		// in both axes.
		static const float corners[] = { -1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1 };

		unsigned vertex_array = 0;
		// The vertex array is created only when the extension exists; otherwise vertex_array stays
		// 0 and the cleanup below skips it.
		if(GL::ARB_vertex_array_object)
		{
			GL::glGenVertexArrays(1, &vertex_array);
			GL::glBindVertexArray(vertex_array);
		}
		unsigned buffer = 0;
		GL::glGenBuffers(1, &buffer);
		GL::glBindBuffer(GL_ARRAY_BUFFER, buffer);
		GL::glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
		// Four tightly packed floats per vertex for attribute 0, read from the start of the bound
		// buffer.
		GL::glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
		GL::glEnableVertexAttribArray(0);

		glViewport(0, 0, viewport_size, viewport_size);
		glClearColor(0, 0, 0, 0);
		glClear(GL_COLOR_BUFFER_BIT);
		program.bind();
		// glGetAttribLocation returns -1 when the linked program has no active tint. In that case
		// no constant value is set.
		const int tint_index = GL::glGetAttribLocation(program.get_id(), "tint");
		if(tint_index>=0)
			GL::glVertexAttrib4fv(tint_index, tint.data());
		glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
		GL::Program::unbind();

		GL::glDisableVertexAttribArray(0);
		GL::glBindBuffer(GL_ARRAY_BUFFER, 0);
		GL::glDeleteBuffers(1, &buffer);
		if(vertex_array)
		{
			GL::glBindVertexArray(0);
			GL::glDeleteVertexArrays(1, &vertex_array);
		}

		std::array<unsigned char, 4> pixel = { };
		// With a size of 8 this reads the pixel at (4, 4), inside the quad.
		glReadPixels(viewport_size/2, viewport_size/2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
		Vyn::Test::expect_no_gl_error("drawing");
		Colour colour = { };
		for(unsigned i = 0; i<4; ++i)
			colour[i] = pixel[i]/255.0f;
		return colour;
	}

	static void expect_colour(const Colour& seen, const Colour& expected, const std::string& what)
	{
		for(unsigned i = 0; i<4; ++i)
			EXPECT_NEAR(seen[i], expected[i], 1.5/255) << what << ", component " << i;
	}

	void check_module(const std::string& name, const Colour& expected)
	{
		// Each module is built and drawn twice, once with the optimisation loop and once without.
		for(bool optimize: { true, false })
		{
			const std::string what = name+(optimize ? " optimised" : " not optimised");
			GL::Program program;
			try
			{
				build(program, name, optimize);
			}
			catch(const GL::compile_error& e)
			{
				// A build failure is recorded and drawing is skipped, and the other setting is
				// still tried.
				ADD_FAILURE() << what << ": " << e.what();
				continue;
			}
			expect_colour(draw(program), expected, what);
		}
	}
};

TEST_F(ProgramCompilerGLTest, ModulesDrawTheirColour)
{
	struct Case
	{
		const char* file;
		Colour colour;
	};
	// interfaces.glsl is expected to halve the red and green of tint. The other colours are fixed
	// values that the modules must produce.
	const Case cases[] = {
		{ "flat_color.glsl", { 0.25f, 0.5f, 0.75f, 1.0f } },
		{ "interfaces.glsl", { tint[0]*0.5f, tint[1]*0.5f, 0.5f, 1.0f } },
		// Nothing is bound to the sampler, which reads as black.
		{ "textures.glsl", { 0.5f, 0.5f, 0.5f, 1.0f } },
		{ "optimise.glsl", { 0.75f, 0.5f, 0.6f, 1.0f } },
		{ "meaning.glsl", { 0.0f, 0.5f, 0.25f, 1.0f } },
		{ "overloads.glsl", { 0.25f, 0.5f, 0.75f, 1.0f } },
	};
	for(const Case& c: cases)
		check_module(c.file, c.colour);
}

TEST_F(ProgramCompilerGLTest, GeometryStage)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_geometry_shader4);
	// The module passed through the geometry stage is expected to draw tint unchanged.
	check_module("geometry.glsl", tint);
}

TEST_F(ProgramCompilerGLTest, LocationsReachTheProgram)
{
	TestCompiler compiler(true);
	// Without GL_EXT_gpu_shader4, compiling fails before any program exists, and the test ends
	// there.
	if(!GL::EXT_gpu_shader4)
	{
		// The fragment output asks for location 1.
		try
		{
			compile_file(compiler, "locations.glsl");
			FAIL() << "no error";
		}
		catch(const GL::unsupported_extension& e)
		{
			EXPECT_STREQ(e.what(), "GL_EXT_gpu_shader4");
		}
		return;
	}

	compile_file(compiler, "locations.glsl");
	GL::Program program;
	compiler.add_shaders(program);
	program.link();
	// These match the locations given in locations.glsl, whether printed as layouts or bound from
	// the recorded map.
	EXPECT_EQ(GL::glGetAttribLocation(program.get_id(), "position"), 0);
	EXPECT_EQ(GL::glGetAttribLocation(program.get_id(), "tint"), 3);
	// Before 1.30 the output became gl_FragColor.
	if(GL::get_glsl_version()>=GL::Version(1, 30))
	{
		EXPECT_EQ(GL::glGetFragDataLocation(program.get_id(), "second"), 1);
	}
	// Locations that the printed source no longer carries were recorded for binding.
	if(!(GL::get_glsl_version()>=GL::Version(3, 30)))
	{
		const std::map<std::string, unsigned> bound = { { "position", 0 }, { "tint", 3 } };
		EXPECT_EQ(compiler.locations(GL::ProgramSyntax::VERTEX), bound);
	}
}

TEST_F(ProgramCompilerGLTest, AddShadersBeforeCompile)
{
	TestCompiler compiler(true);
	GL::Program program;
	try
	{
		// Nothing has been compiled yet, so add_shaders throws, and its message names the method.
		compiler.add_shaders(program);
		FAIL() << "no error";
	}
	catch(const GL::invalid_operation& e)
	{
		EXPECT_STREQ(e.what(), "ProgramCompiler::add_shaders");
	}
}

// A stage that the context refuses leaves the stages before it attached.
TEST_F(ProgramCompilerGLTest, FailedStageKeepsTheEarlierOnes)
{
	TestCompiler compiler(true);
	// The compiler leaves the call to undeclared_function unresolved, so it is the context's
	// shader compile that fails.
	compiler.compile("#pragma VYN stage(vertex)\nvoid main() { gl_Position = vec4(0.0); }\n"
		"#pragma VYN stage(fragment)\nvoid main() { gl_FragColor = undeclared_function(); }", "broken.glsl");
	GL::Program program;
	EXPECT_THROW(compiler.add_shaders(program), GL::compile_error);
	// Only the vertex shader, compiled before the failing fragment stage, is still attached.
	EXPECT_EQ(GL::get_program_i(program.get_id(), GL_ATTACHED_SHADERS), 1);
}

} // namespace
