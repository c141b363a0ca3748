// Uniform sets without a program: setting, naming, removing, copying and
// loading values.
#include "gl/program_data.h"

#include <cstring>
#include <stdexcept>
#include <typeinfo>

#include <gtest/gtest.h>

#include "core/demangle.h"
#include "core/key_error.h"
#include "gl/uniform_array.h"
#include "strings/format.h"
#include "tests/gl/animation/load_text.h"

namespace {

namespace GL = Vyn::GL;
using Vyn::GL::Testing::load_error;
using Vyn::GL::Testing::load_text;

// The value's elements as stored into a block with tightly packed strides.
template<typename T>
std::vector<T> stored(const GL::Uniform& value, unsigned count, unsigned array_stride = 0, unsigned matrix_stride = 0)
{
	// Only the strides are filled in; store uses them to lay the elements out. A stride of 0 in an
	// argument means the layout needs none.
	GL::Program::UniformInfo member;
	member.array_stride = array_stride;
	member.matrix_stride = matrix_stride;
	std::vector<T> elements(count);
	// Example: "ia" holds two ivec2 with array stride 8, so bytes 0 to 7 get 1 and -2 and bytes 8
	// to 15 get 3 and -4, filling four ints.
	value.store(member, reinterpret_cast<char*>(elements.data()), count*sizeof(T));
	return elements;
}

template<typename U>
const U& value_as(const GL::ProgramData& data, const std::string& name)
{
	// get_uniform throws key_error for a missing name. A value of any other class makes this throw
	// logic_error naming the dynamic class found.
	const GL::Uniform& value = data.get_uniform(name);
	const U* typed = dynamic_cast<const U*>(&value);
	if(!typed)
		throw std::logic_error(name+" is a "+Vyn::Debug::demangle(typeid(value).name()));
	return *typed;
}

template<typename U>
bool holds(const GL::ProgramData& data, const std::string& name)
{
	// The same check as value_as but answering false instead of throwing.
	return dynamic_cast<const U*>(&data.get_uniform(name));
}

// Counts the destruction of its instances.
class CountedUniform: public GL::UniformScalar<int>
{
public:
	// Stores the int 0; deaths refers to the caller's counter, which must outlive the value.
	explicit CountedUniform(int& deaths_): UniformScalar<int>(0), deaths(deaths_) { }
	// Each destruction adds one to the caller's counter, which shows when the set deletes a value
	// it was handed by pointer.
	~CountedUniform() override { ++deaths; }

private:
	int& deaths;
};

TEST(ProgramDataTest, SettersBuildTheirValueClasses)
{
	GL::ProgramData data;
	const int ints[] = { 1, -2, 3, -4, 5, -6, 7, -8 };
	const float floats[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32 };
	data.uniform("i", -3);
	data.uniform("f", 0.25f);
	data.uniform("i2", 1, 2);
	data.uniform("f3", 1.f, 2.f, 3.f);
	data.uniform("i4", 1, 2, 3, 4);
	data.uniform("v3", Vyn::LinAl::Vector<float, 3>(4, 5, 6));
	data.uniform("v4", Vyn::LinAl::Vector<float, 4>(4, 5, 6, 7));
	// A Color given three parts is stored as a vec4 with alpha 1.
	data.uniform("colour", GL::Color(0.25f, 0.5f, 0.75f));
	data.uniform("matrix", GL::Matrix::translation(GL::Matrix::Vector3(1, 2, 3)));
	// uniform3 takes the first three ints of the array, and uniform_matrix2 and uniform_matrix3
	// the first 4 and 9 floats.
	data.uniform3("p3", ints);
	data.uniform_matrix2("m2", floats);
	data.uniform_matrix3("m3", floats);
	// Array setters take an element count: two ivec2 read four ints, two vec4 read eight floats,
	// two mat4 read all 32.
	data.uniform2_array("ia", 2, ints);
	data.uniform4_array("fa", 2, floats);
	data.uniform_matrix4_array("ma", 2, floats);

	EXPECT_EQ(stored<int>(value_as<GL::UniformScalar<int>>(data, "i"), 1), std::vector<int>{ -3 });
	EXPECT_EQ(stored<float>(value_as<GL::UniformScalar<float>>(data, "f"), 1), std::vector<float>{ 0.25f });
	EXPECT_EQ(stored<int>(value_as<GL::UniformVector<int, 2>>(data, "i2"), 2), (std::vector<int>{ 1, 2 }));
	EXPECT_EQ(stored<float>(value_as<GL::UniformVector<float, 3>>(data, "f3"), 3), (std::vector<float>{ 1, 2, 3 }));
	EXPECT_EQ(stored<int>(value_as<GL::UniformVector<int, 4>>(data, "i4"), 4), (std::vector<int>{ 1, 2, 3, 4 }));
	EXPECT_EQ(stored<float>(value_as<GL::UniformVector<float, 3>>(data, "v3"), 3), (std::vector<float>{ 4, 5, 6 }));
	EXPECT_EQ(stored<float>(value_as<GL::UniformVector<float, 4>>(data, "v4"), 4), (std::vector<float>{ 4, 5, 6, 7 }));
	EXPECT_EQ(stored<float>(value_as<GL::UniformVector<float, 4>>(data, "colour"), 4), (std::vector<float>{ 0.25f, 0.5f, 0.75f, 1 }));
	// The translation is stored column by column with matrix stride 16, so 1, 2, 3 land at floats
	// 12 to 14.
	EXPECT_EQ(stored<float>(value_as<GL::UniformMatrix<float, 4, 4>>(data, "matrix"), 16, 0, 16),
		(std::vector<float>{ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1 }));
	EXPECT_EQ(stored<int>(value_as<GL::UniformVector<int, 3>>(data, "p3"), 3), (std::vector<int>{ 1, -2, 3 }));
	// Matrix strides of 8 and 12 bytes are the column sizes of mat2 and mat3, so their columns are
	// tightly packed.
	EXPECT_EQ(stored<float>(value_as<GL::UniformMatrix<float, 2, 2>>(data, "m2"), 4, 0, 8), (std::vector<float>{ 1, 2, 3, 4 }));
	EXPECT_EQ(stored<float>(value_as<GL::UniformMatrix<float, 3, 3>>(data, "m3"), 9, 0, 12), (std::vector<float>{ 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
	EXPECT_EQ(stored<int>(value_as<GL::UniformArray<GL::UniformVector<int, 2>>>(data, "ia"), 4, 8), (std::vector<int>{ 1, -2, 3, -4 }));
	EXPECT_EQ(stored<float>(value_as<GL::UniformArray<GL::UniformVector<float, 4>>>(data, "fa"), 8, 16), std::vector<float>(floats, floats+8));
	// Array stride 64 is one mat4 of 16 floats; matrix stride 16 is one column.
	EXPECT_EQ(stored<float>(value_as<GL::UniformArray<GL::UniformMatrix<float, 4, 4>>>(data, "ma"), 32, 64, 16), std::vector<float>(floats, floats+32));
}

TEST(ProgramDataTest, NamesAreListedInByteOrder)
{
	GL::ProgramData data;
	for(const char* name: { "b", "a", "B", "a_b", "a0" })
		data.uniform(name, 1);
	// Byte order puts the uppercase "B" before all lowercase names, "a" before names it prefixes,
	// and "a0" before "a_b" because '0' sorts below '_'.
	EXPECT_EQ(data.get_uniform_names(), (std::vector<std::string>{ "B", "a", "a0", "a_b", "b" }));
}

TEST(ProgramDataTest, ReplacingAValueKeepsItsName)
{
	GL::ProgramData data;
	int deaths = 0;
	data.uniform("value", new CountedUniform(deaths));
	// A value of a different class replaces the old one under the same name, and the old one is
	// deleted once.
	data.uniform("value", 2.5f);
	EXPECT_EQ(deaths, 1);
	EXPECT_EQ(stored<float>(value_as<GL::UniformScalar<float>>(data, "value"), 1), std::vector<float>{ 2.5f });
	EXPECT_EQ(data.get_uniform_names().size(), 1u);
}

TEST(ProgramDataTest, RefusedNamesDestroyTheValue)
{
	GL::ProgramData data;
	int deaths = 0;
	try
	{
		// A name with an index is refused with invalid_argument, and the value passed in is
		// deleted anyway, so the set owns it from the call on.
		data.uniform("lights[1]", new CountedUniform(deaths));
		FAIL() << "no exception";
	}
	catch(const std::invalid_argument& error)
	{
		EXPECT_STREQ(error.what(), "ProgramData::uniform");
	}
	EXPECT_EQ(deaths, 1);
	EXPECT_TRUE(data.get_uniform_names().empty());
}

TEST(ProgramDataTest, MissingNameIsAKeyError)
{
	GL::ProgramData data;
	data.uniform("present", 1);
	try
	{
		data.get_uniform("missing");
		FAIL() << "no exception";
	}
	catch(const Vyn::key_error& error)
	{
		// The message is the missing name in double quotes.
		EXPECT_STREQ(error.what(), "\"missing\"");
	}
}

TEST(ProgramDataTest, RemovingMovesLaterSlotsDown)
{
	GL::ProgramData data;
	data.uniform("a", 1);
	data.uniform("b", 2);
	data.uniform("c", 3);
	data.remove_uniform("b");
	// Removing a name that was never set does nothing and does not throw.
	data.remove_uniform("absent");
	EXPECT_EQ(data.get_uniform_names(), (std::vector<std::string>{ "a", "c" }));
	EXPECT_EQ(stored<int>(data.get_uniform("a"), 1), std::vector<int>{ 1 });
	EXPECT_EQ(stored<int>(data.get_uniform("c"), 1), std::vector<int>{ 3 });
	// After "b" is removed, "c" keeps its value, and a new name added later gets storage of its
	// own that leaves "c" unchanged.
	data.uniform("d", 4);
	EXPECT_EQ(stored<int>(data.get_uniform("c"), 1), std::vector<int>{ 3 });
	EXPECT_EQ(stored<int>(data.get_uniform("d"), 1), std::vector<int>{ 4 });
	EXPECT_THROW(data.get_uniform("b"), Vyn::key_error);
}

TEST(ProgramDataTest, CopiesHoldTheirOwnValues)
{
	GL::ProgramData data;
	data.uniform("a", 1);
	data.uniform("b", 2.f, 3.f);
	GL::ProgramData copy(data);
	GL::ProgramData assigned;
	assigned.uniform("old", 5);
	assigned = data;
	// Changing the source after copying must not reach either copy; assignment also drops "old",
	// which only the target held.
	data.uniform("a", 10);

	for(const GL::ProgramData* target: { &copy, &assigned })
	{
		EXPECT_EQ(target->get_uniform_names(), (std::vector<std::string>{ "a", "b" }));
		EXPECT_EQ(stored<int>(target->get_uniform("a"), 1), std::vector<int>{ 1 });
		// Each copy holds its own value object rather than sharing the source's.
		EXPECT_NE(&target->get_uniform("b"), &data.get_uniform("b"));
		EXPECT_EQ(stored<float>(target->get_uniform("b"), 2), (std::vector<float>{ 2, 3 }));
	}
}

TEST(ProgramDataTest, SelfAssignmentKeepsTheSet)
{
	GL::ProgramData data;
	data.uniform("a", 1);
	data.uniform("b", 2);
	const GL::ProgramData& same = data;
	// Assigning a set to itself must leave its names and values as they were.
	data = same;
	EXPECT_EQ(data.get_uniform_names(), (std::vector<std::string>{ "a", "b" }));
	EXPECT_EQ(stored<int>(data.get_uniform("b"), 1), std::vector<int>{ 2 });
}

TEST(ProgramDataTest, LoaderChoosesIntsOrFloatsByTheArguments)
{
	GL::ProgramData data;
	GL::ProgramData::Loader loader(data);
	// An untyped uniform statement holds ints when every argument is an integer and floats when
	// any argument has a decimal point, so "f2" and "f3" are float vectors. A typed statement
	// fixes the kind, so uniform1f "b" 7 holds a float.
	load_text(loader, "uniform \"n\" 1; uniform \"x\" 1.0; uniform \"i2\" 1 2; uniform \"f2\" 1.5 2;\n"
		"uniform \"i3\" 1 2 3; uniform \"f3\" 1 2 3.5; uniform \"i4\" 1 2 3 4; uniform \"f4\" 0.5 1 2 3;\n"
		"uniform1i \"a\" 7; uniform1f \"b\" 7; uniform2i \"c\" 1 2; uniform2f \"d\" 1 2;\n"
		"uniform3i \"e\" 1 2 3; uniform3f \"f\" 1 2 3; uniform4i \"g\" 1 2 3 4; uniform4f \"h\" 1 2 3 4;");

	EXPECT_EQ(stored<int>(value_as<GL::UniformScalar<int>>(data, "n"), 1), std::vector<int>{ 1 });
	EXPECT_EQ(stored<float>(value_as<GL::UniformScalar<float>>(data, "x"), 1), std::vector<float>{ 1 });
	EXPECT_TRUE((holds<GL::UniformVector<int, 2>>(data, "i2")));
	EXPECT_EQ(stored<float>(value_as<GL::UniformVector<float, 2>>(data, "f2"), 2), (std::vector<float>{ 1.5f, 2 }));
	EXPECT_TRUE((holds<GL::UniformVector<int, 3>>(data, "i3")));
	EXPECT_TRUE((holds<GL::UniformVector<float, 3>>(data, "f3")));
	EXPECT_TRUE((holds<GL::UniformVector<int, 4>>(data, "i4")));
	EXPECT_TRUE((holds<GL::UniformVector<float, 4>>(data, "f4")));
	EXPECT_TRUE((holds<GL::UniformScalar<int>>(data, "a")));
	EXPECT_EQ(stored<float>(value_as<GL::UniformScalar<float>>(data, "b"), 1), std::vector<float>{ 7 });
	EXPECT_TRUE((holds<GL::UniformVector<int, 2>>(data, "c")));
	EXPECT_TRUE((holds<GL::UniformVector<float, 2>>(data, "d")));
	EXPECT_TRUE((holds<GL::UniformVector<int, 3>>(data, "e")));
	EXPECT_TRUE((holds<GL::UniformVector<float, 3>>(data, "f")));
	EXPECT_TRUE((holds<GL::UniformVector<int, 4>>(data, "g")));
	EXPECT_EQ(stored<float>(value_as<GL::UniformVector<float, 4>>(data, "h"), 4), (std::vector<float>{ 1, 2, 3, 4 }));
}

TEST(ProgramDataTest, LoaderBuildsArraysFromSubStatements)
{
	GL::ProgramData data;
	GL::ProgramData::Loader loader(data);
	// Array elements may be untyped or typed sub-statements. In an untyped array the first element
	// decides the kind: "chosen" starts with floats, so its integer second element is stored as
	// floats.
	load_text(loader, "uniform1i_array \"ints\" { uniform 1; uniform1i -2; uniform 3; };\n"
		"uniform1f_array \"scalars\" { uniform 1.0; uniform1f 2.5; };\n"
		"uniform2f_array \"pairs\" { uniform 1 2; uniform2f 3 4; };\n"
		"uniform3f_array \"triples\" { uniform3f 1 2 3; };\n"
		"uniform4f_array \"quads\" { uniform 1 2 3 4; uniform4f 5 6 7 8; };\n"
		"uniform_array \"chosen\" { uniform 1.5 2.5 3.5; uniform 4 5 6; };\n"
		"uniform_array \"chosen_ints\" { uniform 4; uniform 5; };\n"
		"uniform1f_array \"whole\" { uniform 1; uniform1f 2.5; uniform1i 3; };\n"
		"uniform_array \"mixed\" { uniform 1.5; uniform 2; };");

	EXPECT_EQ(stored<int>(value_as<GL::UniformArray<GL::UniformScalar<int>>>(data, "ints"), 3, 4), (std::vector<int>{ 1, -2, 3 }));
	EXPECT_EQ(stored<float>(value_as<GL::UniformArray<GL::UniformScalar<float>>>(data, "scalars"), 2, 4), (std::vector<float>{ 1, 2.5f }));
	EXPECT_EQ(stored<float>(value_as<GL::UniformArray<GL::UniformVector<float, 2>>>(data, "pairs"), 4, 8), (std::vector<float>{ 1, 2, 3, 4 }));
	EXPECT_EQ(stored<float>(value_as<GL::UniformArray<GL::UniformVector<float, 3>>>(data, "triples"), 3, 12), (std::vector<float>{ 1, 2, 3 }));
	EXPECT_EQ(stored<float>(value_as<GL::UniformArray<GL::UniformVector<float, 4>>>(data, "quads"), 8, 16), (std::vector<float>{ 1, 2, 3, 4, 5, 6, 7, 8 }));
	EXPECT_EQ(stored<float>(value_as<GL::UniformArray<GL::UniformVector<float, 3>>>(data, "chosen"), 6, 12), (std::vector<float>{ 1.5f, 2.5f, 3.5f, 4, 5, 6 }));
	EXPECT_EQ(stored<int>(value_as<GL::UniformArray<GL::UniformScalar<int>>>(data, "chosen_ints"), 2, 4), (std::vector<int>{ 4, 5 }));
	// Integer elements of a float array are floats.
	EXPECT_EQ(stored<float>(value_as<GL::UniformArray<GL::UniformScalar<float>>>(data, "whole"), 3, 4), (std::vector<float>{ 1, 2.5f, 3 }));
	// A float first element makes "mixed" a float array, so its integer second element is accepted
	// as a float.
	EXPECT_EQ(stored<float>(value_as<GL::UniformArray<GL::UniformScalar<float>>>(data, "mixed"), 2, 4), (std::vector<float>{ 1.5f, 2 }));
}

// Builds the expected load error: the line, the demangled logic_error type, then the message in
// parentheses.
std::string logic_error_at(unsigned line, const char* message)
{
	return Vyn::format("test:%d: %s (%s)", line, Vyn::Debug::demangle(typeid(std::logic_error).name()), message);
}

TEST(ProgramDataTest, BadArraysFailTheLoadAndLeaveTheSet)
{
	struct BadArray
	{
		const char* text;
		std::string message;
	};
	const BadArray cases[] = {
		{ "uniform_array \"a\"\n{\n  uniform 1 2;\n  uniform 3;\n};", logic_error_at(4, "heterogeneous array contents") },
		// The first element decides the kind of an untyped array.
		{ "uniform_array \"a\" { uniform 2; uniform 1.5; };", logic_error_at(1, "heterogeneous array contents") },
		{ "uniform1i_array \"a\" { uniform 1.5; };", logic_error_at(1, "heterogeneous array contents") },
		{ "uniform3f_array \"a\" { uniform 1 2; };", logic_error_at(1, "heterogeneous array contents") },
		{ "uniform2f_array \"a\" { uniform 1; };", logic_error_at(1, "heterogeneous array contents") },
		{ "uniform3f_array \"a\" { };", logic_error_at(1, "empty uniform array") },
		{ "uniform3f_array \"a\";", logic_error_at(1, "empty uniform array") },
		{ "uniform_array \"a\" { };", logic_error_at(1, "empty uniform array") } };
	for(const BadArray& bad: cases)
	{
		SCOPED_TRACE(bad.text);
		GL::ProgramData data;
		GL::ProgramData::Loader loader(data);
		EXPECT_EQ(load_error(loader, bad.text), bad.message);
		// A failed load adds nothing to the set.
		EXPECT_TRUE(data.get_uniform_names().empty());
	}
}

} // namespace
