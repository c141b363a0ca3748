// Programs linked by the context: records of uniforms and blocks read back
// from GL, binding points and layout hashes.
#include "gl/program.h"

#include <algorithm>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/hash.h"
#include "core/key_error.h"
#include "gl/compile_error.h"
#include "gl/detail/uniform_layout.h"
#include "gl/extensions.h"
#include "gl/fragment_shader.h"
#include "gl/invalid_operation.h"
#include "gl/state.h"
#include "gl/vertex_shader.h"
#include "strings/format.h"
#include "tests/gl/gl_call_log.h"
#include "tests/gl/gl_object_queries.h"
#include "tests/gl/shader_sources.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using Vyn::Test::colour_fragment;
using Vyn::Test::passthrough_vertex;

// Fixture for tests that link programs against the shared GL context. Its teardown clears the
// current program, so a program one test binds is not still current in the next.
class ProgramGLTest: public Vyn::Test::GLTest
{
protected:
	void TearDown() override
	{
		GL::Program::unbind();
		GLTest::TearDown();
	}
};

// Shader text declaring one std140 block named Material and two uniforms outside any block. Under
// std140 the members sit at 0 (vec4), 16 (float), 32 (mat3 as three 16-byte columns, ending at 80)
// and 80 (vec3 array with a 16-byte stride), which gives the 112 bytes checked below.
const char* const material_block =
	"layout(std140) uniform Material { vec4 diffuse; float shininess; mat3 normal_matrix; vec3 lights[2]; };\n"
	"uniform vec4 tint;\n"
	"uniform float weights[3];\n";
// Every declared uniform appears in the expression, so the linker keeps each one active and each
// gets a record.
const char* const material_colour =
	"diffuse*shininess+tint*weights[2]+vec4(normal_matrix[1], 1.0)+vec4(lights[1], 0.0)";

// Lists the member names of a block record in their stored order, each followed by a space, so a
// test can check the order as one string.
std::string member_names(const GL::Program::UniformBlockInfo& block)
{
	std::string names;
	for(const GL::Program::UniformInfo* member: block.uniforms)
		names += member->name+" ";
	return names;
}

// Plain uniforms are recorded under their base names in a block record keyed by the empty string.
TEST_F(ProgramGLTest, PlainUniformsAreRecordedWithTheirLocations)
{
	GL::Program program(passthrough_vertex(), colour_fragment("uniform vec4 tint;\nuniform float weights[3];", "tint*weights[2]"));
	ASSERT_TRUE(program.is_linked());

	const GL::Program::UniformInfo& weights = program.get_uniform_info("weights");
	EXPECT_EQ(weights.name, "weights");
	EXPECT_EQ(weights.size, 3u);
	EXPECT_EQ(weights.type, unsigned(GL_FLOAT));
	// An array is recorded once, under its base name, with the location of element 0 and its
	// element count as its size.
	EXPECT_EQ(weights.location, GL::glGetUniformLocation(program.get_id(), "weights[0]"));
	EXPECT_EQ(program.get_uniform_location("weights"), weights.location);
	// Subscripted names are rejected outright rather than looked up, and an unknown plain name
	// gives -1 instead of throwing. get_uniform_info instead throws key_error for a subscripted
	// name, since no record carries one.
	EXPECT_THROW(program.get_uniform_location("weights[1]"), std::invalid_argument);
	EXPECT_EQ(program.get_uniform_location("missing"), -1);
	EXPECT_THROW(program.get_uniform_info("weights[0]"), Vyn::key_error);

	// The record for uniforms outside any block has no binding point (-1) and no buffer data, and
	// its members follow declaration order.
	const GL::Program::UniformBlockInfo& plain = program.get_uniform_block_info("");
	EXPECT_EQ(plain.bind_point, -1);
	EXPECT_EQ(plain.data_size, 0u);
	EXPECT_EQ(member_names(plain), "tint weights ");
	// Its layout hash comes from the layout text of its members, the same way as for a real block.
	EXPECT_EQ(plain.layout_hash, GL::Detail::layout_hash(GL::Detail::block_layout_text(plain.uniforms)));
	// Only one record exists, since the program declares no named block.
	EXPECT_EQ(program.get_uniform_blocks().size(), 1u);
	EXPECT_FALSE(program.uses_legacy_variables());
}

TEST_F(ProgramGLTest, BlockMembersAreRecordedByOffset)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_uniform_buffer_object);
	GL::Program program(passthrough_vertex(), colour_fragment(material_block, material_colour));

	const GL::Program::UniformBlockInfo& block = program.get_uniform_block_info("Material");
	EXPECT_EQ(block.name, "Material");
	EXPECT_EQ(block.data_size, 112u);
	EXPECT_EQ(member_names(block), "diffuse shininess normal_matrix lights ");
	// The layout text has one line per member in offset order: offset, name, type as a hex GL
	// enum, and array size (2 for lights).
	const std::string text = "0:diffuse:8b52:1\n16:shininess:1406:1\n32:normal_matrix:8b5b:1\n80:lights:8b51:2\n";
	EXPECT_EQ(GL::Detail::block_layout_text(block.uniforms), text);
	// The layout hash is hash32 over exactly that text, so a change to any offset, name, type or
	// size changes it.
	EXPECT_EQ(block.layout_hash, Vyn::hash32(text.data(), text.size(), 32));

	const GL::Program::UniformInfo& matrix = program.get_uniform_info("normal_matrix");
	// A member's block pointer leads back to its block record.
	EXPECT_EQ(matrix.block, &block);
	// A mat3 column steps 16 bytes and the matrix is not an array. The lights array steps 16 bytes
	// per element and has no matrix stride.
	EXPECT_EQ(matrix.matrix_stride, 16u);
	EXPECT_EQ(matrix.array_stride, 0u);
	const GL::Program::UniformInfo& lights = program.get_uniform_info("lights");
	EXPECT_EQ(lights.array_stride, 16u);
	EXPECT_EQ(lights.matrix_stride, 0u);
	// Block members have no uniform location, so the lookup gives -1.
	EXPECT_EQ(program.get_uniform_location("diffuse"), -1);

	const unsigned bindings = GL::get_i(GL_MAX_UNIFORM_BUFFER_BINDINGS);
	// The binding point is the layout hash modulo the number of binding points the implementation
	// offers. The test reads it back from GL to confirm that the program set it on the block.
	EXPECT_EQ(block.bind_point, int(block.layout_hash%bindings));
	int bound = -1;
	const unsigned index = GL::glGetUniformBlockIndex(program.get_id(), "Material");
	GL::glGetActiveUniformBlockiv(program.get_id(), index, GL_UNIFORM_BLOCK_BINDING, &bound);
	EXPECT_EQ(bound, block.bind_point);

	const GL::Program::UniformBlockInfo& plain = program.get_uniform_block_info("");
	EXPECT_EQ(member_names(plain), "tint weights ");
	// The program-wide hash is hash32 over one "bind_point:layout_hash" line per block record,
	// with hashes in lower-case hex and the plain record (bind point -1) first.
	const std::string program_text = Vyn::format("-1:%x\n%d:%x\n", plain.layout_hash, block.bind_point, block.layout_hash);
	EXPECT_EQ(program.get_uniform_layout_hash(), Vyn::hash32(program_text.data(), program_text.size(), 32));
}

TEST_F(ProgramGLTest, SameBlocksShareBindingPointsAndLayoutHash)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_uniform_buffer_object);
	GL::Program first(passthrough_vertex(), colour_fragment(material_block, material_colour));
	// The sources differ only in a comment and the colour expression. The uniform records
	// therefore match, while GL still creates a separate program.
	GL::Program second(passthrough_vertex()+"// another program\n", colour_fragment(material_block, "vec4(0.5)*"+std::string(material_colour)));
	EXPECT_NE(first.get_id(), second.get_id());
	EXPECT_EQ(first.get_uniform_block_info("Material").bind_point, second.get_uniform_block_info("Material").bind_point);
	EXPECT_EQ(first.get_uniform_layout_hash(), second.get_uniform_layout_hash());

	// Dropping weights and the Material block changes the plain record and removes a line, so the
	// program hash differs.
	GL::Program other(passthrough_vertex(), colour_fragment("uniform vec4 tint;", "tint"));
	EXPECT_NE(other.get_uniform_layout_hash(), first.get_uniform_layout_hash());
}

// Member names whose one-vec4 blocks hash to the last binding point.
std::vector<std::string> names_for_last_point(unsigned bindings, unsigned wanted)
{
	std::vector<std::string> names;
	// Tries m0, m1, ... in turn and stops only once the wanted number of names has landed on the
	// last point.
	for(unsigned i = 0; names.size()<wanted; ++i)
	{
		const std::string name = "m"+std::to_string(i);
		// The text is the layout line of a block whose single vec4 member sits at offset 0. It has
		// the same form and type code as diffuse in the Material text, so its hash predicts the
		// point the program will compute.
		if(GL::Detail::layout_hash("0:"+name+":8b52:1\n")%bindings==bindings-1)
			names.push_back(name);
	}
	return names;
}

TEST_F(ProgramGLTest, CollidingBlocksTakeTheNextPointsWrapping)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_uniform_buffer_object);
	const unsigned bindings = GL::get_i(GL_MAX_UNIFORM_BUFFER_BINDINGS);
	// Both blocks hash to bindings-1, which forces a collision.
	const std::vector<std::string> names = names_for_last_point(bindings, 2);
	const std::string declarations = "layout(std140) uniform A { vec4 "+names[0]+"; };\n"
		"layout(std140) uniform B { vec4 "+names[1]+"; };\n";
	GL::Program program(passthrough_vertex(), colour_fragment(declarations, names[0]+"+"+names[1]));

	const unsigned index_a = GL::glGetUniformBlockIndex(program.get_id(), "A");
	const unsigned index_b = GL::glGetUniformBlockIndex(program.get_id(), "B");
	// The test expects the block with the lower GL block index to keep bindings-1. The other finds
	// that point taken and moves to the next one, which wraps past the end to 0: with 36 binding
	// points, one block gets 35 and the other 0.
	const int first = bindings-1;
	const int second = 0;
	EXPECT_EQ(program.get_uniform_block_info("A").bind_point, index_a<index_b ? first : second);
	EXPECT_EQ(program.get_uniform_block_info("B").bind_point, index_a<index_b ? second : first);
}

// A program that reads GL's built-in state variables reports legacy use, and those built-ins stay
// out of every block record.
TEST_F(ProgramGLTest, BuiltInVariablesMakeAProgramLegacy)
{
	VYN_REQUIRE_GL_EXTENSION(GL::VYN_legacy_features);
	const std::string vertex = "#version 120\nuniform vec4 offset;\n"
		"void main() { gl_Position = gl_ModelViewProjectionMatrix*gl_Vertex+offset; }\n";
	GL::Program program(vertex, "#version 120\nvoid main() { gl_FragColor = vec4(1.0); }\n");
	EXPECT_TRUE(program.uses_legacy_variables());
	// The user uniform beside the built-ins still gets its GL location.
	EXPECT_EQ(program.get_uniform_location("offset"), GL::glGetUniformLocation(program.get_id(), "offset"));
	for(const auto& block: program.get_uniform_blocks())
		for(const GL::Program::UniformInfo* uniform: block.second.uniforms)
			EXPECT_NE(uniform->name.substr(0, 3), "gl_");
}

// Linking again rebuilds the records from the shaders attached at that time.
TEST_F(ProgramGLTest, RelinkingGivesFreshRecords)
{
	GL::Program program;
	GL::VertexShader vertex(passthrough_vertex());
	GL::FragmentShader first(colour_fragment("uniform vec4 first_colour;", "first_colour"));
	GL::FragmentShader second(colour_fragment("uniform vec4 second_colour;", "second_colour"));
	program.attach_shader(vertex);
	program.attach_shader(first);
	program.link();
	EXPECT_NO_THROW(program.get_uniform_info("first_colour"));

	program.detach_shader(first);
	program.attach_shader(second);
	program.link();
	// The record of the detached shader's uniform is gone rather than kept from the first link.
	EXPECT_THROW(program.get_uniform_info("first_colour"), Vyn::key_error);
	// The new plain uniform points at the fresh "" record, which holds only that uniform.
	EXPECT_EQ(program.get_uniform_info("second_colour").block, &program.get_uniform_block_info(""));
	EXPECT_EQ(member_names(program.get_uniform_block_info("")), "second_colour ");
}

// A failed link throws compile_error with GL's log, which names the undefined function, and leaves
// the program with no records.
TEST_F(ProgramGLTest, LinkFailureLeavesNoRecords)
{
	GL::Program program;
	GL::VertexShader vertex(passthrough_vertex());
	// The function is declared but never defined, so each shader compiles and only the link fails.
	GL::FragmentShader fragment(colour_fragment("uniform vec4 tint;\nvec4 never_defined();", "tint*never_defined()"));
	program.attach_shader(vertex);
	program.attach_shader(fragment);
	try
	{
		program.link();
		FAIL() << "no compile_error";
	}
	catch(const GL::compile_error& error)
	{
		EXPECT_NE(std::string(error.what()).find("never_defined"), std::string::npos) << error.what();
	}
	// After the failure every record lookup fails. Binding the unlinked program throws
	// invalid_operation, whose message names the method.
	EXPECT_FALSE(program.is_linked());
	EXPECT_TRUE(program.get_uniform_blocks().empty());
	EXPECT_THROW(program.get_uniform_info("tint"), Vyn::key_error);
	try
	{
		program.bind();
		FAIL() << "no invalid_operation";
	}
	catch(const GL::invalid_operation& error)
	{
		EXPECT_STREQ(error.what(), "Program::bind");
	}
}

// link compiles attached shaders that have source but are not yet compiled, including one the
// program owns.
TEST_F(ProgramGLTest, LinkCompilesShadersFirst)
{
	GL::Program program;
	GL::VertexShader vertex;
	vertex.source(passthrough_vertex());
	program.attach_shader(vertex);
	// The program takes this shader through attach_shader_owned, so the test never deletes it
	// itself.
	GL::FragmentShader* fragment = new GL::FragmentShader;
	fragment->source(colour_fragment("", "vec4(1.0)"));
	program.attach_shader_owned(fragment);
	program.link();
	EXPECT_TRUE(vertex.is_compiled());
	EXPECT_TRUE(fragment->is_compiled());
	EXPECT_TRUE(program.is_linked());
}

// Attaching the same shader twice attaches it once, and detaching twice detaches it once.
// Destroying the program deletes the shaders it owns but not the others.
TEST_F(ProgramGLTest, ShadersAttachOnceAndOwnedOnesDieWithTheProgram)
{
	GL::VertexShader vertex(passthrough_vertex());
	unsigned owned_id = 0;
	unsigned program_id = 0;
	{
		GL::Program program;
		program_id = program.get_id();
		program.attach_shader(vertex);
		program.attach_shader(vertex);
		GL::FragmentShader* fragment = new GL::FragmentShader(colour_fragment("", "vec4(1.0)"));
		owned_id = fragment->get_id();
		program.attach_shader_owned(fragment);
		program.attach_shader_owned(fragment);
		// The vertex shader and the owned fragment shader each count once.
		EXPECT_EQ(GL::get_program_i(program_id, GL_ATTACHED_SHADERS), 2);
		program.detach_shader(vertex);
		program.detach_shader(vertex);
		EXPECT_EQ(GL::get_program_i(program_id, GL_ATTACHED_SHADERS), 1);
	}
	// After the scope, the program's GL name and the owned shader are gone, while the unowned
	// vertex shader still exists.
	EXPECT_FALSE(Vyn::Test::is_program(program_id));
	EXPECT_FALSE(Vyn::Test::is_shader(owned_id));
	EXPECT_TRUE(Vyn::Test::is_shader(vertex.get_id()));
}

// Attribute bindings requested before link take effect only through the link.
TEST_F(ProgramGLTest, AttributeAndFragmentDataLocationsTakeEffectAtLink)
{
	GL::Program program;
	GL::VertexShader vertex(Vyn::Test::vertex_prelude()+"ATTRIBUTE vec4 position;\nATTRIBUTE vec4 colour;\nVARYING vec4 c;\n"
		"void main() { c = colour; gl_Position = position; }\n");
	GL::FragmentShader fragment(colour_fragment("VARYING vec4 c;", "c"));
	program.attach_shader(vertex);
	program.attach_shader(fragment);
	program.bind_attribute(5, "colour");
	// The normal's kind, 2.
	program.bind_attribute(GL::NORMAL3, "position");
	// Fragment output binding is requested only where GLSL 1.50 and EXT_gpu_shader4 are both
	// present, and it is checked under the same condition.
	if(Vyn::Test::has_glsl_150() && GL::EXT_gpu_shader4)
		program.bind_fragment_data(0, "frag_color");
	program.link();
	EXPECT_EQ(GL::glGetAttribLocation(program.get_id(), "colour"), 5);
	EXPECT_EQ(GL::glGetAttribLocation(program.get_id(), "position"), 2);
	if(Vyn::Test::has_glsl_150() && GL::EXT_gpu_shader4)
	{
		EXPECT_EQ(GL::glGetFragDataLocation(program.get_id(), "frag_color"), 0);
	}
}

// bind skips glUseProgram when the program is already current, and unbind skips it when no program
// is current.
TEST_F(ProgramGLTest, BindingTheCurrentProgramMakesNoCall)
{
	GL::Program program(passthrough_vertex(), colour_fragment("", "vec4(1.0)"));
	Vyn::Test::GLCallLog log;
	VYN_WATCH_GL(log, glUseProgram);
	program.bind();
	program.bind();
	// Two binds make one call. The two unbinds add one more, for a total of 2.
	EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "glUseProgram"), 1);
	EXPECT_EQ(GL::Program::current(), &program);
	EXPECT_EQ(GL::get_i(GL_CURRENT_PROGRAM), int(program.get_id()));
	GL::Program::unbind();
	GL::Program::unbind();
	EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "glUseProgram"), 2);
	EXPECT_EQ(GL::get_i(GL_CURRENT_PROGRAM), 0);
}

// Destroying the current program clears both the tracked current program and GL's binding.
TEST_F(ProgramGLTest, DestroyingTheCurrentProgramUnbindsIt)
{
	{
		GL::Program program(passthrough_vertex(), colour_fragment("", "vec4(1.0)"));
		program.bind();
	}
	EXPECT_EQ(GL::Program::current(), nullptr);
	EXPECT_EQ(GL::get_i(GL_CURRENT_PROGRAM), 0);
}

// The names created just before and just after bracket the failing constructor. The check assumes
// GL hands out program names in increasing order, so a leaked program would sit at before+1.
TEST_F(ProgramGLTest, FailingConstructorLeavesNothingBehind)
{
	const unsigned before = GL::glCreateProgram();
	// "broken" is not valid GLSL, so the fragment shader fails to compile and the constructor
	// throws.
	EXPECT_THROW(GL::Program(passthrough_vertex(), "broken"), GL::compile_error);
	const unsigned after = GL::glCreateProgram();
	// The names the failed constructor took were given back.
	EXPECT_FALSE(Vyn::Test::is_program(before+1));
	// The two bracketing names are deleted so that the test leaves no programs behind.
	GL::glDeleteProgram(before);
	GL::glDeleteProgram(after);
}

} // namespace
