/*
 * Tests the removal of dead stores, unread variables and unused declarations by compiling sources
 * through CompilerTest and comparing the printed GLSL. UnusedTest wraps a body in a fragment main
 * that has the uniform u and the output c. It returns only the text after main's opening brace, so
 * each case compares just the statements and the closing brace. The remaining tests compile whole
 * programs and check which globals, outputs and interface blocks survive in each stage.
 */
#include <gtest/gtest.h>

#include "compiler_fixture.h"

namespace {

using GlslTest::CompilerTest;
using namespace Vyn::GL::ProgramSyntax;

// main of a compiled fragment stage with the uniform u and the output c.
class UnusedTest: public CompilerTest
{
protected:
	std::string main_of(const std::string& body)
	{
		compile("#pragma VYN stage(fragment)\nuniform float u;\nout vec4 c;\nvoid main() { "+body+" }");
		const std::string all = text(FRAGMENT);
		// The length of "void main()\n{\n" is 11+1+1+1 = 14, so the result starts at the first
		// statement; when every statement is removed, only "\n}" is left.
		return all.substr(all.find("void main()\n{\n")+14);
	}
};

TEST_F(UnusedTest, OverwrittenValues)
{
	// A write that is overwritten before any read disappears, and an overwritten initializer
	// leaves a bare declaration. A write survives if some branch or a later loop iteration may
	// read it. c = vec4(u) goes because both branches overwrite c. A variable that never reaches
	// the output vanishes together with its declaration.
	const struct { const char* body; const char* result; } cases[] = {
		{ "float x; x = u; x = 2.0*u; c = vec4(x);", "  float x;\n  x = 2.0*u;\n  c = vec4(x);\n}" },
		{ "float x = u; x = 2.0; c = vec4(x);", "  float x;\n  x = 2.0;\n  c = vec4(x);\n}" },
		{ "float x; x = u; if(u>0.0) x = 2.0; c = vec4(x);", "  float x;\n  x = u;\n  if(u>0.0)\n    x = 2.0;\n  c = vec4(x);\n}" },
		{ "float x; x = u; if(u>0.0) c = vec4(x); else x = 2.0; c += vec4(x);",
			"  float x;\n  x = u;\n  if(u>0.0)\n    c = vec4(x);\n  else\n    x = 2.0;\n  c += vec4(x);\n}" },
		{ "c = vec4(u); if(u>0.0) c = vec4(1.0); else c = vec4(2.0);",
			"  if(u>0.0)\n    c = vec4(1.0);\n  else\n    c = vec4(2.0);\n}" },
		{ "float x = u; float y = x; y = 1.0;", "\n}" },
		// Partial and nested writes never make earlier writes dead.
		{ "vec4 x; x.rgb = vec3(u); x.a = 1.0; c = x;", "  vec4 x;\n  x.rgb = vec3(u);\n  x.a = 1.0;\n  c = x;\n}" },
		{ "vec4 x[2]; x[0] = vec4(u); x[1] = vec4(1.0); c = x[0];", "  vec4 x[2];\n  x[0] = vec4(u);\n  x[1] = vec4(1.0);\n  c = x[0];\n}" },
		{ "float x; float y; y = (x = u); c = vec4(y);", "  float x;\n  float y;\n  y = (x = u);\n  c = vec4(y);\n}" },
		{ "float x = 0.0; for(int i = 0; i<2; ++i) { c = vec4(x); x = u; }",
			"  float x = 0.0;\n  for(int i = 0; i<2; ++i)\n  {\n    c = vec4(x);\n    x = u;\n  }\n}" } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.body);
		EXPECT_EQ(main_of(c.body), c.result);
	}
}

TEST_F(CompilerTest, UnreadDeclarationsGo)
{
	const char* const source =
		"struct Unused { float a; };\n"
		"struct OnlyAType { float a; };\n"
		"#pragma VYN stage(vertex)\n"
		"uniform float never;\n"
		"in vec4 unread;\n"
		"in vec4 position;\n"
		"out vec3 nobody_reads;\n"
		"out float used;\n"
		"OnlyAType dropped;\n"
		"void main() { nobody_reads = position.xyz; used = 1.0; gl_Position = position; gl_ClipDistance[0] = 1.0; }\n"
		"#pragma VYN stage(fragment)\n"
		"out vec4 color;\n"
		"out vec4 extra;\n"
		"void main() { color = vec4(used); }";
	// In the vertex stage, the unused uniform, the unread input, the output the fragment stage
	// never reads (with its assignment), the struct-typed global and both structs are removed. In
	// the fragment stage, the output extra stays even though nothing writes it, and used is added
	// as an input matching the vertex output.
	EXPECT_EQ(compiled(source),
		"-- vertex\n#version 130\nin vec4 position;\nout float used;\n"
		"void main()\n{\n  used = 1.0;\n  gl_Position = position;\n  gl_ClipDistance[0] = 1.0;\n}\n"
		"-- fragment\n#version 130\nout vec4 color;\nout vec4 extra;\nin float used;\n"
		"void main()\n{\n  color = vec4(used);\n}");
}

TEST_F(CompilerTest, BlocksStayWhole)
{
	const char* const source =
		"#pragma VYN stage(vertex)\n"
		"out Data { vec3 n; vec3 m; };\n"
		"uniform Unused { vec4 nothing; };\n"
		"void main() { n = vec3(1.0); gl_Position = vec4(0.0); }\n"
		"#pragma VYN stage(fragment)\n"
		"in Data { vec3 n; vec3 m; };\n"
		"uniform Light { vec4 tint; } light;\n"
		"out vec4 color;\n"
		"void main() { color = vec4(n, 1.0)*light.tint; }";
	// Interface blocks are kept or dropped whole: Data keeps its never-written member m, while the
	// uniform block Unused, which nothing reads, is removed.
	EXPECT_EQ(compiled(source),
		"-- vertex\n#version 150\nout Data\n{\n  vec3 n;\n  vec3 m;\n};\n"
		"void main()\n{\n  n = vec3(1.0);\n  gl_Position = vec4(0.0);\n}\n"
		"-- fragment\n#version 150\nin Data\n{\n  vec3 n;\n  vec3 m;\n};\nuniform Light\n{\n  vec4 tint;\n} light;\nout vec4 color;\n"
		"void main()\n{\n  color = vec4(n, 1.0)*light.tint;\n}");
}

} // namespace
