// Uniform values sent to the locations of a linked program and read back.
#include "gl/uniform_array.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "gl/extensions.h"
#include "tests/gl/gl_call_log.h"
#include "tests/gl/shader_sources.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;

// Every uniform kind the Uniform classes can send, once as a single value and once as an array;
// the arrays have three elements except m4a, which has two so that it takes exactly the 32 values
// of floats.
const char* const declarations =
	"uniform int i1; uniform float f1; uniform ivec2 i2; uniform vec2 f2; uniform ivec3 i3; uniform vec3 f3;\n"
	"uniform ivec4 i4; uniform vec4 f4; uniform mat2 m2; uniform mat3 m3; uniform mat4 m4;\n"
	"uniform int ia[3]; uniform float fa[3]; uniform ivec2 i2a[3]; uniform vec2 f2a[3]; uniform ivec3 i3a[3];\n"
	"uniform vec3 f3a[3]; uniform ivec4 i4a[3]; uniform vec4 f4a[3]; uniform mat4 m4a[2];\n";
// Reads one component of every declared uniform, and the last element of each array, so that all
// of them stay active in the linked program; a uniform the shader never uses may be dropped and
// then has location -1.
const char* const colour =
	"vec4(float(i1)+f1+float(i2.y)+f2.y+float(i3.z)+f3.z+m2[1][1]+m3[2][2]+float(ia[2])+fa[2]+float(i2a[2].y)+f2a[2].y)"
	"+vec4(i4)+f4+m4[3]+vec4(float(i3a[2].z)+f3a[2].z)+vec4(i4a[2])+f4a[2]+m4a[1][3]";

class UniformGLTest: public Vyn::Test::GLTest
{
protected:
	void SetUp() override
	{
		GLTest::SetUp();
		// Without a context there is nothing to link, so a skipped or failed base setup leaves
		// program empty.
		if(IsSkipped() || HasFatalFailure())
			return;
		program = std::make_unique<GL::Program>(Vyn::Test::passthrough_vertex(), Vyn::Test::colour_fragment(declarations, colour));
		// Bound because the apply calls in the tests take only a location and therefore act on the
		// program in use.
		program->bind();
	}

	void TearDown() override
	{
		// The program is destroyed ahead of the base teardown rather than afterwards by the
		// fixture's own destructor.
		program.reset();
		GLTest::TearDown();
	}

	int location(const std::string& name) const { return GL::glGetUniformLocation(program->get_id(), name.c_str()); }

	std::vector<float> floats_at(const std::string& name, unsigned count) const
	{
		// Room for 16 floats, the size of a mat4, since glGetUniformfv writes the whole value at
		// the location; only the first count are kept for comparison, e.g. 9 for m3.
		std::vector<float> values(16);
		GL::glGetUniformfv(program->get_id(), location(name), values.data());
		values.resize(count);
		return values;
	}

	std::vector<int> ints_at(const std::string& name, unsigned count) const
	{
		// Four ints hold the largest integer uniform, an ivec4.
		std::vector<int> values(4);
		GL::glGetUniformiv(program->get_id(), location(name), values.data());
		values.resize(count);
		return values;
	}

	std::unique_ptr<GL::Program> program;
};

// Entry i holds i+1, so a value read back names the index it came from; 32 entries fill the two
// mat4 elements of m4a.
const float floats[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
	17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32 };
// Alternating signs make a lost sign visible; 12 values fill three ivec4 elements.
const int ints[] = { 1, -2, 3, -4, 5, -6, 7, -8, 9, -10, 11, -12 };

// first+count must not exceed the 32 entries of floats, as with 16 and 16 for m4a[1].
std::vector<float> float_range(unsigned first, unsigned count)
{
	return std::vector<float>(floats+first, floats+first+count);
}

std::vector<int> int_range(unsigned first, unsigned count)
{
	return std::vector<int>(ints+first, ints+first+count);
}

TEST_F(UniformGLTest, SingleValuesReachTheirLocations)
{
	// Each vector and matrix takes its leading components from the start of floats or ints, so
	// each must read back as that same leading range.
	GL::UniformScalar<int>(-9).apply(location("i1"));
	GL::UniformScalar<float>(2.5f).apply(location("f1"));
	GL::UniformVector<int, 2>(ints).apply(location("i2"));
	GL::UniformVector<float, 2>(floats).apply(location("f2"));
	GL::UniformVector<int, 3>(ints).apply(location("i3"));
	GL::UniformVector<float, 3>(floats).apply(location("f3"));
	GL::UniformVector<int, 4>(ints).apply(location("i4"));
	GL::UniformVector<float, 4>(floats).apply(location("f4"));
	GL::UniformMatrix<float, 2, 2>(floats).apply(location("m2"));
	GL::UniformMatrix<float, 3, 3>(floats).apply(location("m3"));
	GL::UniformMatrix<float, 4, 4>(floats).apply(location("m4"));

	EXPECT_EQ(ints_at("i1", 1), std::vector<int>{ -9 });
	EXPECT_EQ(floats_at("f1", 1), std::vector<float>{ 2.5f });
	EXPECT_EQ(ints_at("i2", 2), int_range(0, 2));
	EXPECT_EQ(floats_at("f2", 2), float_range(0, 2));
	EXPECT_EQ(ints_at("i3", 3), int_range(0, 3));
	EXPECT_EQ(floats_at("f3", 3), float_range(0, 3));
	EXPECT_EQ(ints_at("i4", 4), int_range(0, 4));
	EXPECT_EQ(floats_at("f4", 4), float_range(0, 4));
	// Column after column, not transposed.
	EXPECT_EQ(floats_at("m2", 4), float_range(0, 4));
	EXPECT_EQ(floats_at("m3", 9), float_range(0, 9));
	EXPECT_EQ(floats_at("m4", 16), float_range(0, 16));
}

TEST_F(UniformGLTest, ArraysSendEveryElementInOneCall)
{
	Vyn::Test::GLCallLog log;
	VYN_WATCH_GL(log, glUniform4fv);
	// The whole three-element vec4 array goes out through a single glUniform4fv call, not one call
	// per element.
	GL::UniformArray<GL::UniformVector<float, 4>>(3, floats).apply(location("f4a"));
	EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "glUniform4fv"), 1);

	GL::UniformArray<GL::UniformScalar<int>>(3, ints).apply(location("ia"));
	GL::UniformArray<GL::UniformScalar<float>>(3, floats).apply(location("fa"));
	GL::UniformArray<GL::UniformVector<int, 2>>(3, ints).apply(location("i2a"));
	GL::UniformArray<GL::UniformVector<float, 2>>(3, floats).apply(location("f2a"));
	GL::UniformArray<GL::UniformVector<int, 3>>(3, ints).apply(location("i3a"));
	GL::UniformArray<GL::UniformVector<float, 3>>(3, floats).apply(location("f3a"));
	GL::UniformArray<GL::UniformVector<int, 4>>(3, ints).apply(location("i4a"));
	GL::UniformArray<GL::UniformMatrix<float, 4, 4>>(2, floats).apply(location("m4a"));

	// Element i of an n-component array starts at n*i in the source, e.g. i3a[2] holds ints 6 to
	// 8, which are 7, -8 and 9.
	for(unsigned i = 0; i<3; ++i)
	{
		SCOPED_TRACE(i);
		const std::string index = "["+std::to_string(i)+"]";
		EXPECT_EQ(ints_at("ia"+index, 1), int_range(i, 1));
		EXPECT_EQ(floats_at("fa"+index, 1), float_range(i, 1));
		EXPECT_EQ(ints_at("i2a"+index, 2), int_range(2*i, 2));
		EXPECT_EQ(floats_at("f2a"+index, 2), float_range(2*i, 2));
		EXPECT_EQ(ints_at("i3a"+index, 3), int_range(3*i, 3));
		EXPECT_EQ(floats_at("f3a"+index, 3), float_range(3*i, 3));
		EXPECT_EQ(ints_at("i4a"+index, 4), int_range(4*i, 4));
		EXPECT_EQ(floats_at("f4a"+index, 4), float_range(4*i, 4));
	}
	// The second mat4 element holds floats 16 to 31, the values 17 to 32.
	EXPECT_EQ(floats_at("m4a[1]", 16), float_range(16, 16));
}

TEST_F(UniformGLTest, EmptyArrayAppliesWithCountZero)
{
	GL::UniformVector<float, 4>(floats).apply(location("f4"));
	// An array of zero elements pointed at other data must leave f4 as it was set on the line
	// before.
	GL::UniformArray<GL::UniformVector<float, 4>>(0, floats+8).apply(location("f4"));
	EXPECT_EQ(floats_at("f4", 4), float_range(0, 4));
}

} // namespace
