/*
 * Tests the constant condition eliminator run alone on a fragment stage compiled without
 * optimisation. A condition whose value is known at that point is replaced by the branch it takes,
 * or removed with its statement. Conditions stay as written when they read uniforms, inputs,
 * uninitialised variables, or variables written since their initialiser by assignment, increment,
 * an out argument or inside a loop. A number that does not read raises a lexical error.
 */
#include <gtest/gtest.h>

#include "compiler_fixture.h"
#include "gl/glsl/constant_condition_eliminator.h"
#include "strings/lexical_error.h"

namespace {

using GlslTest::CompilerTest;
using Vyn::GL::ProgramCompiler;
using namespace Vyn::GL::ProgramSyntax;

// Runs the eliminator alone over a fragment stage whose main has the body;
// returns main as printed.
class EliminatorTest: public CompilerTest
{
protected:
	std::string eliminated(const std::string& body)
	{
		// The prelude gives each case a uniform u, an input v, a constant off set to false, an
		// output c and a function set that writes its out parameter; optimisation is off so that
		// no other pass changes main first.
		compile("#pragma VYN stage(fragment)\nuniform float u;\nin float v;\nconst bool off = false;\nout vec4 c;\n"
			"void set(out float r) { r = 1.0; }\nvoid main() { "+body+" }", false);
		run<ProgramCompiler::ConstantConditionEliminator>(FRAGMENT);
		const std::string all = text(FRAGMENT);
		// The 14 characters of "void main()\n{\n" are skipped, so the result starts at main's
		// first body line and ends with its closing brace.
		return all.substr(all.find("void main()\n{\n")+14);
	}
};

TEST_F(EliminatorTest, KnownConditions)
{
	// A loop whose condition is known false goes entirely; with nothing left, main prints a blank
	// line before its brace, giving "\n}".
	const struct { const char* body; const char* result; } cases[] = {
		{ "if(off) c = vec4(1.0); else c = vec4(2.0);", "  c = vec4(2.0);\n}" },
		{ "if(true) { } c = vec4(0.0);", "  c = vec4(0.0);\n}" },
		{ "float x = 1.0; if(x>0.5) c = vec4(x);", "  float x = 1.0;\n  c = vec4(x);\n}" },
		{ "float x = 1.0; if(!(x<0.5) && x!=2.0 || off) c = vec4(x); else discard;", "  float x = 1.0;\n  c = vec4(x);\n}" },
		{ "for(int i = 0; i<0; ++i) c = vec4(1.0);", "\n}" },
		{ "while(off) c = vec4(1.0);", "\n}" } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.body);
		EXPECT_EQ(eliminated(c.body), c.result);
	}
}

TEST_F(EliminatorTest, UnknownConditionsStay)
{
	const char* const cases[] = {
		"float x = 1.0;\n  x = 0.0;\n  if(x>0.5)\n    discard;",
		"float x = 1.0;\n  for(int i = 0; i<2; ++i)\n  {\n    if(x>0.5)\n      discard;\n    x = 0.0;\n  }",
		"float x = 1.0;\n  while(x>0.5)\n    x -= 1.0;",
		"float x;\n  if(x>0.5)\n    discard;",
		"if(u>0.5)\n    discard;",
		"if(v>0.5)\n    discard;",
		"if(u+1.0>0.5)\n    discard;",
		"float x = 0.0;\n  set(x);\n  if(x>0.5)\n    discard;",
		"float x = 1.0;\n  float y = 0.0;\n  y = x = 0.0;\n  if(x>0.5)\n    discard;",
		"float x = 1.0;\n  x++;\n  if(x>0.5)\n    discard;" };
	for(const char* body: cases)
	{
		SCOPED_TRACE(body);
		// The kept bodies are written already in printed form, two spaces deep, so each is
		// expected back unchanged.
		EXPECT_EQ(eliminated(body), std::string("  ")+body+"\n}");
	}
}

// What a branch taken in place of its conditional writes is forgotten too.
TEST_F(EliminatorTest, TakenBranchWritesAreForgotten)
{
	EXPECT_EQ(eliminated("float x = 1.0; if(true) x = 0.0; if(x>0.5) discard;"),
		"  float x = 1.0;\n  x = 0.0;\n  if(x>0.5)\n    discard;\n}");
}

TEST_F(EliminatorTest, BranchWithDeclarationsKeepsItsBraces)
{
	EXPECT_EQ(eliminated("float x = 1.0; if(!off) { float x = 2.0; c = vec4(x); }"),
		"  float x = 1.0;\n  {\n    float x = 2.0;\n    c = vec4(x);\n  }\n}");
	EXPECT_EQ(eliminated("if(off) discard; else { float y = 2.0; c = vec4(y); }"),
		"  {\n    float y = 2.0;\n    c = vec4(y);\n  }\n}");
}

TEST_F(EliminatorTest, LoopInitialiserRunsEvenWhenTheLoopGoes)
{
	// The loop goes, but its initialiser stays as a statement, and its write leaves x unknown, so
	// the later if is kept.
	EXPECT_EQ(eliminated("float x = 0.0; float k = 0.0; for(x = 1.0; k>0.5; ) c = vec4(1.0); if(x>0.5) discard;"),
		"  float x = 0.0;\n  float k = 0.0;\n  x = 1.0;\n  if(x>0.5)\n    discard;\n}");
}

TEST_F(EliminatorTest, NumbersThatDoNotReadFail)
{
	EXPECT_THROW(eliminated("if(1.0.0>0.5) discard;"), Vyn::lexical_error);
}

} // namespace
