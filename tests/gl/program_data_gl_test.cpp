// Uniform sets applied to linked programs: what reaches GL, and what each
// apply costs, counted through wrapped entry points.
#include "gl/program_data.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <typeinfo>

#include <gtest/gtest.h>

#include "core/demangle.h"
#include "core/key_error.h"
#include "gl/buffer.h"
#include "gl/buffer_range.h"
#include "gl/extensions.h"
#include "gl/invalid_operation.h"
#include "strings/format.h"
#include "tests/gl/animation/load_text.h"
#include "tests/gl/gl_call_log.h"
#include "tests/gl/shader_sources.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using Vyn::Test::GLCallLog;

// Two std140 blocks and one plain uniform, so a lit program exercises buffer uploads, range binds
// and plain glUniform calls together.
const char* const lit_declarations =
	"layout(std140) uniform Camera { mat4 view; vec4 eye; };\n"
	"layout(std140) uniform Light { vec4 light_colour; vec4 light_dir; };\n"
	"uniform vec4 tint;\n";
// Reads every declared uniform so the linker keeps them all active; a uniform the shader never
// reads would get no location or block member, and applies to it would send nothing.
const char* const lit_colour = "view*eye+light_colour*light_dir.x+tint";

// A uniform of each kind that a program-data file may name.
const char* const typed_declarations =
	"uniform float haze;\n"
	"uniform vec2 drift;\n"
	"uniform int steps;\n"
	"uniform bool flag;\n"
	"uniform float heights[3];\n"
	"uniform mat2 turn;\n"
	"uniform sampler2D ramp;\n"
	"#if __VERSION__>=130\n#define SAMPLE texture\n#else\n#define SAMPLE texture2D\n#endif\n";
// heights[2] is read as well as heights[0] so the array keeps its declared length of three. SAMPLE
// picks the texture lookup name that the shader version accepts, so the same source compiles under
// either GLSL generation.
const char* const typed_colour =
	"vec4(haze+drift.x+float(steps)+heights[0]+heights[2]+turn[0][0], flag ? 1.0 : 0.0, SAMPLE(ramp, drift).r, 1.0)";

// What one apply sent.
struct Cost
{
	// glUniform4fv, glUniform1fv, glUniformMatrix4fv and glUniform1iv calls, all counted together.
	int uniforms = 0;
	// glBufferSubData and glNamedBufferSubData counted together, so the expected numbers hold
	// whether or not the set uses direct state access.
	int uploads = 0;
	// glBindBufferRange calls; zero on an apply means every range was already bound at its point.
	int range_binds = 0;

	// Defaulted equality lets EXPECT_EQ compare all three counts at once.
	bool operator==(const Cost&) const = default;
};

// Lets gtest print a mismatching Cost field by field instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Cost& cost)
{
	return out << "{ uniforms " << cost.uniforms << ", uploads " << cost.uploads << ", range binds " << cost.range_binds << " }";
}

// Owns the programs of one test and unbinds the current program before they are destroyed.
class ProgramDataGLTest: public Vyn::Test::GLTest
{
protected:
	void SetUp() override
	{
		GLTest::SetUp();
		// Entry points load with their extension; the counted ones must be
		// loaded before they are wrapped.
		for(const GL::Extension* extension: { &GL::ARB_vertex_buffer_object, &GL::ARB_direct_state_access, &GL::ARB_uniform_buffer_object })
			static_cast<void>(static_cast<bool>(*extension));
	}

	void TearDown() override
	{
		// Unbinding first means no program is current when the programs below are deleted.
		GL::Program::unbind();
		programs.clear();
		GLTest::TearDown();
	}

	// tag is appended to the vertex source, so two programs can differ in source text while
	// keeping the same uniform interface.
	GL::Program& make_program(const std::string& declarations, const std::string& colour, const std::string& tag = "")
	{
		// Each Program sits behind a unique_ptr, so the returned reference stays valid when the
		// vector reallocates on later calls.
		programs.push_back(std::make_unique<GL::Program>(Vyn::Test::passthrough_vertex()+tag, Vyn::Test::colour_fragment(declarations, colour)));
		return *programs.back();
	}

	GL::Program& make_lit_program(const std::string& tag = "")
	{
		return make_program(lit_declarations, lit_colour, tag);
	}

	// Binds the program and applies the set, counting the calls.
	static Cost apply(GL::ProgramData& data, const GL::Program& program)
	{
		// The bind happens before the log exists, so only calls made by data.apply are counted.
		program.bind();
		GLCallLog log;
		// The four glUniform variants are all logged under the single label "glUniform", and
		// cost.uniforms counts that label.
		for(auto watch: { &GLCallLog::watch<GL::glUniform4fv>, &GLCallLog::watch<GL::glUniform1fv>,
			&GLCallLog::watch<GL::glUniformMatrix4fv>, &GLCallLog::watch<GL::glUniform1iv> })
			(log.*watch)("glUniform");
		VYN_WATCH_GL(log, glBufferSubData);
		VYN_WATCH_GL(log, glNamedBufferSubData);
		VYN_WATCH_GL(log, glBindBufferRange);
		data.apply();
		Cost cost;
		// std::count compares each logged name with the label, so a call is counted only when its
		// label matches exactly.
		cost.uniforms = std::count(log.calls.begin(), log.calls.end(), "glUniform");
		cost.uploads = std::count(log.calls.begin(), log.calls.end(), "glBufferSubData")
			+std::count(log.calls.begin(), log.calls.end(), "glNamedBufferSubData");
		cost.range_binds = std::count(log.calls.begin(), log.calls.end(), "glBindBufferRange");
		return cost;
	}

	// The floats of the uniform buffer range bound for the program's block.
	static std::vector<float> block_contents(const GL::Program& program, const std::string& block, unsigned count)
	{
		// Finds the indexed uniform buffer point the program's block uses, then asks GL which
		// buffer and start offset are bound there.
		const unsigned point = program.get_uniform_block_info(block).bind_point;
		int name = 0;
		int start = 0;
		GL::glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, point, &name);
		GL::glGetIntegeri_v(GL_UNIFORM_BUFFER_START, point, &start);
		// glGetBufferSubData is loaded by name once and kept in a static pointer, cast to the
		// standard prototype type.
		static const auto get_sub_data = reinterpret_cast<PFNGLGETBUFFERSUBDATAPROC>(GL::get_proc_address("glGetBufferSubData"));
		int previous = 0;
		// The generic uniform buffer binding is saved here and restored after the read, so reading
		// back leaves that binding as apply left it.
		glGetIntegerv(GL_UNIFORM_BUFFER_BINDING, &previous);
		GL::glBindBuffer(GL_UNIFORM_BUFFER, name);
		std::vector<float> values(count);
		// Reads count floats from the range start; for Camera, 20 floats are 80 bytes: the mat4
		// view (16 floats) followed by the vec4 eye.
		get_sub_data(GL_UNIFORM_BUFFER, start, count*sizeof(float), values.data());
		GL::glBindBuffer(GL_UNIFORM_BUFFER, previous);
		return values;
	}

	static std::vector<float> uniform_value(const GL::Program& program, const std::string& name, unsigned count)
	{
		// glGetUniformfv writes the whole uniform, so room is made for 16 floats (a mat4) before
		// trimming to count; for an array only its first element is written.
		std::vector<float> values(16);
		GL::glGetUniformfv(program.get_id(), program.get_uniform_location(name), values.data());
		values.resize(count);
		return values;
	}

	// Call order fixes the slots the set assigns: tint, view, eye, light_colour, light_dir.
	// light_colour comes from a Color with no alpha given, which the block holds as 1.
	static void fill_lit_set(GL::ProgramData& data)
	{
		data.uniform("tint", 0.1f, 0.2f, 0.3f, 0.4f);
		data.uniform("view", GL::Matrix());
		data.uniform("eye", 1.f, 2.f, 3.f, 1.f);
		data.uniform("light_colour", GL::Color(1, 0.5f, 0.25f));
		data.uniform("light_dir", 0.f, 0.f, 1.f, 0.f);
	}

	std::vector<std::unique_ptr<GL::Program>> programs;
};

// "unused" has no uniform in the program, so only tint and scale reach GL: two glUniform calls and
// no buffer work.
TEST_F(ProgramDataGLTest, PlainUniformsReachTheProgram)
{
	GL::Program& program = make_program("uniform vec4 tint; uniform float scale;", "tint*scale");
	GL::ProgramData data;
	data.uniform("tint", 0.5f, 0.25f, 1.f, 1.f);
	data.uniform("scale", 2.f);
	data.uniform("unused", 7);
	EXPECT_EQ(apply(data, program), (Cost{ 2, 0, 0 }));
	EXPECT_EQ(uniform_value(program, "tint", 4), (std::vector<float>{ 0.5f, 0.25f, 1, 1 }));
	EXPECT_EQ(uniform_value(program, "scale", 1), std::vector<float>{ 2 });
	// Plain uniforms go out at every apply.
	EXPECT_EQ(apply(data, program), (Cost{ 2, 0, 0 }));
}

TEST_F(ProgramDataGLTest, AppliesRefillOnlyTheBlocksThatChanged)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_uniform_buffer_object);
	GL::Program& program = make_lit_program();
	GL::ProgramData data;
	fill_lit_set(data);

	// First apply: tint by glUniform, Camera and Light each uploaded once and bound once.
	EXPECT_EQ(apply(data, program), (Cost{ 1, 2, 2 }));
	EXPECT_EQ(block_contents(program, "Light", 8), (std::vector<float>{ 1, 0.5f, 0.25f, 1, 0, 0, 1, 0 }));
	EXPECT_EQ(block_contents(program, "Camera", 20),
		(std::vector<float>{ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 2, 3, 1 }));
	EXPECT_EQ(uniform_value(program, "tint", 4), (std::vector<float>{ 0.1f, 0.2f, 0.3f, 0.4f }));

	// Unchanged: the plain uniforms only; the ranges are still bound.
	EXPECT_EQ(apply(data, program), (Cost{ 1, 0, 0 }));

	// Only the Light block holds light_dir, so one upload follows and Camera is left alone;
	// light_dir.y now holds the 1.
	data.uniform("light_dir", 0.f, 1.f, 0.f, 0.f);
	EXPECT_EQ(apply(data, program), (Cost{ 1, 1, 0 }));
	EXPECT_EQ(block_contents(program, "Light", 8), (std::vector<float>{ 1, 0.5f, 0.25f, 1, 0, 1, 0, 0 }));

	// tint is a plain uniform, so changing it costs nothing beyond the glUniform that every apply
	// sends.
	data.uniform("tint", 1.f, 1.f, 1.f, 1.f);
	EXPECT_EQ(apply(data, program), (Cost{ 1, 0, 0 }));
	EXPECT_EQ(uniform_value(program, "tint", 4), (std::vector<float>{ 1, 1, 1, 1 }));

	// A new name refills everything.
	data.uniform("unused", 1);
	// Adding any name, even one no program uses, makes both blocks upload again; their ranges stay
	// bound, so there are no range binds.
	EXPECT_EQ(apply(data, program), (Cost{ 1, 2, 0 }));
}

// Insertion order gives tint slot 0, view 1, eye 2, light_dir 3, filler0 to filler27 slots 4 to
// 31, and light_colour slot 32.
TEST_F(ProgramDataGLTest, SlotsFrom32OnRefillEverything)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_uniform_buffer_object);
	GL::Program& program = make_lit_program();
	GL::ProgramData data;
	data.uniform("tint", 0.f, 0.f, 0.f, 0.f);
	data.uniform("view", GL::Matrix());
	data.uniform("eye", 0.f, 0.f, 0.f, 1.f);
	data.uniform("light_dir", 0.f, 0.f, 1.f, 0.f);
	for(unsigned i = 0; i<28; ++i)
		data.uniform("filler"+std::to_string(i), 0);
	data.uniform("light_colour", 1.f, 1.f, 1.f, 1.f);
	// This first apply only sets up the uploads and bindings; its cost is not checked.
	apply(data, program);

	// eye has slot 2, light_colour slot 32.
	data.uniform("eye", 4.f, 5.f, 6.f, 1.f);
	// A change at slot 2 refills only Camera, the block that holds eye.
	EXPECT_EQ(apply(data, program), (Cost{ 1, 1, 0 }));
	data.uniform("light_colour", 0.5f, 0.f, 0.f, 1.f);
	// A change at slot 32 refills both blocks, although only Light holds light_colour.
	EXPECT_EQ(apply(data, program), (Cost{ 1, 2, 0 }));
	EXPECT_EQ(block_contents(program, "Light", 8), (std::vector<float>{ 0.5f, 0, 0, 1, 0, 0, 1, 0 }));
}

// The 32 fillers take slots 0 to 31, so light_colour gets slot 32 and tint slot 33; the test
// expects neither the Light block nor tint to be sent.
TEST_F(ProgramDataGLTest, BlocksWithoutValuesBelowSlot32GetNothing)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_uniform_buffer_object);
	GL::Program& program = make_program("layout(std140) uniform Light { vec4 light_colour; vec4 light_dir; };\n"
		"uniform vec4 tint;", "light_colour*light_dir.x+tint");
	GL::ProgramData data;
	for(unsigned i = 0; i<32; ++i)
		data.uniform("filler"+std::to_string(i), 0);
	data.uniform("light_colour", 1.f, 1.f, 1.f, 1.f);
	data.uniform("tint", 1.f, 1.f, 1.f, 1.f);
	EXPECT_EQ(apply(data, program), (Cost{ 0, 0, 0 }));
}

// Applying with no program bound throws invalid_operation, and the pending light_dir change is
// kept: the next apply with the program bound still uploads Light once.
TEST_F(ProgramDataGLTest, ApplyWithoutProgramThrowsAndKeepsTheChanges)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_uniform_buffer_object);
	GL::Program& program = make_lit_program();
	GL::ProgramData data;
	fill_lit_set(data);
	apply(data, program);
	data.uniform("light_dir", 1.f, 0.f, 0.f, 0.f);
	GL::Program::unbind();
	try
	{
		data.apply();
		FAIL() << "no exception";
	}
	catch(const GL::invalid_operation& error)
	{
		EXPECT_STREQ(error.what(), "ProgramData::apply");
	}
	EXPECT_EQ(apply(data, program), (Cost{ 1, 1, 0 }));
}

// The second program differs only by a comment in its vertex source yet has the same layout hash,
// and light_only's Light block hashes like first's, so these blocks are filled and bound once for
// all three programs.
TEST_F(ProgramDataGLTest, ProgramsOfOneLayoutShareRecordsAndBlocks)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_uniform_buffer_object);
	GL::Program& first = make_lit_program();
	GL::Program& second = make_lit_program("// the same interface\n");
	GL::Program& light_only = make_program("layout(std140) uniform Light { vec4 light_colour; vec4 light_dir; };", "light_colour*light_dir.x");
	ASSERT_EQ(first.get_uniform_layout_hash(), second.get_uniform_layout_hash());
	ASSERT_EQ(first.get_uniform_block_info("Light").layout_hash, light_only.get_uniform_block_info("Light").layout_hash);

	GL::ProgramData data;
	fill_lit_set(data);
	EXPECT_EQ(apply(data, first), (Cost{ 1, 2, 2 }));
	// Blocks already filled and bound for first are reused, so only tint goes out.
	EXPECT_EQ(apply(data, second), (Cost{ 1, 0, 0 }));
	// light_only has no plain uniforms and its Light block is the shared one, so nothing is sent.
	EXPECT_EQ(apply(data, light_only), (Cost{ 0, 0, 0 }));

	data.uniform("light_colour", 0.f, 1.f, 0.f, 1.f);
	// A change applied through light_only uploads the shared Light block once; first and second
	// then find it current and only send tint.
	EXPECT_EQ(apply(data, light_only), (Cost{ 0, 1, 0 }));
	EXPECT_EQ(apply(data, first), (Cost{ 1, 0, 0 }));
	EXPECT_EQ(apply(data, second), (Cost{ 1, 0, 0 }));
	EXPECT_EQ(block_contents(second, "Light", 4), (std::vector<float>{ 0, 1, 0, 1 }));
}

// A program that uses none of the set's names sends nothing, yet a change made while it is bound
// must still reach the lit program later.
TEST_F(ProgramDataGLTest, ChangesAProgramDoesNotUseWaitForOneThatDoes)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_uniform_buffer_object);
	GL::Program& lit = make_lit_program();
	GL::Program& other = make_program("uniform vec4 other_colour;", "other_colour");
	GL::ProgramData data;
	fill_lit_set(data);
	apply(data, lit);
	EXPECT_EQ(apply(data, other), (Cost{ 0, 0, 0 }));

	data.uniform("light_dir", 1.f, 0.f, 0.f, 0.f);
	EXPECT_EQ(apply(data, other), (Cost{ 0, 0, 0 }));
	// The light_dir change was held while other was bound and goes out on the first apply to a
	// program that reads it.
	EXPECT_EQ(apply(data, lit), (Cost{ 1, 1, 0 }));
}

// Plain uniforms of a program have a block info under the empty name, and here its layout hash
// equals that of block B. The test expects the two still to be handled apart: a glUniform for one,
// an upload and a range bind for the other.
TEST_F(ProgramDataGLTest, PlainAndBufferBlocksOfOneLayoutStayApart)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_uniform_buffer_object);
	GL::Program& plain = make_program("uniform vec4 a;", "a");
	GL::Program& buffered = make_program("layout(std140) uniform B { vec4 a; };", "a");
	ASSERT_EQ(plain.get_uniform_info("a").location, 0);
	ASSERT_EQ(plain.get_uniform_block_info("").layout_hash, buffered.get_uniform_block_info("B").layout_hash);

	GL::ProgramData data;
	data.uniform("a", 1.f, 2.f, 3.f, 4.f);
	EXPECT_EQ(apply(data, plain), (Cost{ 1, 0, 0 }));
	EXPECT_EQ(apply(data, buffered), (Cost{ 0, 1, 1 }));
	EXPECT_EQ(uniform_value(plain, "a", 4), (std::vector<float>{ 1, 2, 3, 4 }));
	EXPECT_EQ(block_contents(buffered, "B", 4), (std::vector<float>{ 1, 2, 3, 4 }));
}

// After tint is removed only scale is sent, and a later change to scale still reaches the program.
TEST_F(ProgramDataGLTest, RemovedValueIsNoLongerSent)
{
	GL::Program& program = make_program("uniform vec4 tint; uniform float scale;", "tint*scale");
	GL::ProgramData data;
	data.uniform("tint", 0.5f, 0.5f, 0.5f, 1.f);
	data.uniform("scale", 2.f);
	apply(data, program);
	data.remove_uniform("tint");
	EXPECT_EQ(apply(data, program), (Cost{ 1, 0, 0 }));
	data.uniform("scale", 3.f);
	EXPECT_EQ(apply(data, program), (Cost{ 1, 0, 0 }));
	EXPECT_EQ(uniform_value(program, "scale", 1), std::vector<float>{ 3 });
}

// A set built with a program refuses names that program lacks with a key_error quoting the name,
// and adds nothing. Copy construction drops that restriction while copy assignment keeps it.
TEST_F(ProgramDataGLTest, TiedSetsTakeOnlyTheProgramsNames)
{
	GL::Program& program = make_program("uniform vec4 tint;", "tint");
	GL::ProgramData tied(&program);
	tied.uniform("tint", 1.f, 1.f, 1.f, 1.f);
	try
	{
		tied.uniform("missing", 1);
		FAIL() << "no exception";
	}
	catch(const Vyn::key_error& error)
	{
		EXPECT_STREQ(error.what(), "\"missing\"");
	}
	EXPECT_EQ(tied.get_uniform_names(), std::vector<std::string>{ "tint" });

	GL::ProgramData copy(tied);
	EXPECT_NO_THROW(copy.uniform("missing", 1));
	GL::ProgramData assigned;
	assigned = tied;
	EXPECT_THROW(assigned.uniform("missing", 1), Vyn::key_error);
	EXPECT_EQ(apply(assigned, program), (Cost{ 1, 0, 0 }));
}

// Integer literals loaded into float, vec2 and float-array uniforms are sent as floats, and
// applying the whole set raises no GL error.
TEST_F(ProgramDataGLTest, LoadedIntegersReachFloatUniformsAsFloats)
{
	GL::Program& program = make_program(typed_declarations, typed_colour);
	GL::ProgramData data(&program);
	GL::ProgramData::Loader loader(data);
	Vyn::GL::Testing::load_text(loader,
		"uniform \"haze\" 2;\n"
		"uniform2i \"drift\" 3 4;\n"
		"uniform1i_array \"heights\" { uniform 5; uniform 6; uniform 7; };\n"
		"uniform \"steps\" 8;\n"
		"uniform \"flag\" 1;\n"
		"uniform \"ramp\" 0;\n");
	// Drains errors already pending so the check after apply sees only errors raised by apply.
	while(glGetError()!=GL_NO_ERROR) { }
	apply(data, program);
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
	EXPECT_EQ(uniform_value(program, "haze", 1), std::vector<float>{ 2 });
	EXPECT_EQ(uniform_value(program, "drift", 2), (std::vector<float>{ 3, 4 }));
	EXPECT_EQ(uniform_value(program, "heights", 1), std::vector<float>{ 5 });
	EXPECT_EQ(uniform_value(program, "steps", 1), std::vector<float>{ 8 });
	EXPECT_EQ(uniform_value(program, "flag", 1), std::vector<float>{ 1 });
}

TEST_F(ProgramDataGLTest, LoadedValuesOfAnotherTypeAreRefusedAtTheirLine)
{
	GL::Program& program = make_program(typed_declarations, typed_colour);
	const struct
	{
		const char* statement;
		const char* message;
	} cases[] = {
		{ "uniform \"steps\" 1.5;", "uniform steps is int, not float" },
		{ "uniform \"drift\" 1.0;", "uniform drift is vec2, not float" },
		{ "uniform \"ramp\" 0.5;", "uniform ramp is a sampler, not float" },
		{ "uniform4f \"turn\" 1 0 0 1;", "uniform turn is GL type 0x8B5A, not vec4" },
		{ "uniform1f_array \"haze\" { uniform 1.0; uniform 2.0; };", "uniform haze is float, not float[2]" },
		{ "uniform \"heights\" 1 2;", "uniform heights is float[3], not ivec2" },
		{ "uniform1i_array \"steps\" { uniform 1; uniform 2; };", "uniform steps is int, not int[2]" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.statement);
		GL::ProgramData data(&program);
		GL::ProgramData::Loader loader(data);
		// The expected text is "test:2: ", the demangled exception type, then the message in
		// parentheses.
		EXPECT_EQ(Vyn::GL::Testing::load_error(loader, std::string("uniform \"haze\" 1.0;\n")+c.statement),
			Vyn::format("test:2: %s (%s)", Vyn::Debug::demangle(typeid(std::invalid_argument).name()), c.message));
		EXPECT_EQ(data.get_uniform_names(), std::vector<std::string>{ "haze" });
	}
}

} // namespace
