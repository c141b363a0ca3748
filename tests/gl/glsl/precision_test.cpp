/*
 * Checks default precision statements. The generator, run on its own over a parsed module, puts
 * one statement per type in front of the first top-level statement that needs it. The vertex stage
 * gets highp float; the fragment stage gets mediump float and lowp sampler2D, and an existing int
 * statement is kept. A full desktop compile removes precision statements and qualifiers.
 */
#include <gtest/gtest.h>

#include "compiler_fixture.h"
#include "gl/glsl/default_precision_generator.h"
#include "gl/glsl/formatter.h"
#include "gl/glsl/program_parser.h"

namespace {

using GlslTest::CompilerTest;
using Vyn::GL::ProgramCompiler;
using namespace Vyn::GL::ProgramSyntax;

// The generator alone on parsed sections: statements go in front of the
// top-level statement that needs them, once per type.
TEST(DefaultPrecisionGenerator, OncePerTypeInFrontOfItsFirstUse)
{
	Vyn::GL::ProgramParser parser;
	Module& module = *parser.parse(
		"#pragma VYN stage(vertex)\n"
		"uniform mat4 m;\n"
		"#pragma VYN stage(fragment)\n"
		"precision highp int;\n"
		"uniform sampler2D tex;\n"
		"uniform ivec2 size;\n"
		"uniform bool flag;\n"

		"struct S { float a; };\n"
		"void main() { vec3 v = vec3(1.0); float f = 2.0; sampler2D t2 = tex; }", "test.glsl");
	// Only the generator runs here, with no other compiler pass, so the formatted text shows
	// exactly what it added.
	for(Stage& stage: module.stages)
		ProgramCompiler::apply<ProgramCompiler::DefaultPrecisionGenerator>(stage);
	EXPECT_EQ(ProgramCompiler::apply<ProgramCompiler::Formatter>(module.stages.front()), "precision highp float;\nuniform mat4 m;");
	// The float statement lands before struct S, the first top-level use of float, not before
	// main. ivec2 is covered by the existing int statement, and bool gets none.
	EXPECT_EQ(ProgramCompiler::apply<ProgramCompiler::Formatter>(module.stages.back()),
		"precision highp int;\nprecision lowp sampler2D;\nuniform sampler2D tex;\nuniform ivec2 size;\nuniform bool flag;\n"
		"precision mediump float;\nstruct S\n{\n  float a;\n};\n"
		"void main()\n{\n  vec3 v = vec3(1.0);\n  float f = 2.0;\n  sampler2D t2 = tex;\n}");
}

TEST_F(CompilerTest, PrecisionGoesOnDesktop)
{
	compile("precision mediump float;\n#pragma VYN stage(fragment)\nuniform highp vec4 t;\n"
		"void main() { lowp float a = t.x; gl_FragColor = vec4(a); }", false);
	// The shared precision statement and the highp and lowp qualifiers are all gone from the
	// printed fragment stage.
	EXPECT_EQ(text(FRAGMENT), "uniform vec4 t;\nvoid main()\n{\n  float a = t.x;\n  gl_FragColor = vec4(a);\n}");
}

} // namespace
