/*
 * Tests that declarations are printed ahead of whatever uses them, in sources compiled without
 * optimisation so nothing is removed. Constants move ahead of functions that read them, and stage
 * uniforms ahead of shared functions. Structs move ahead of variables, and a later definition
 * moves ahead of its callers. Mutually calling functions and a default interface layout keep their
 * places. A second test checks that an input generated from the vertex stage's output lands in
 * front of the fragment helper.
 */
#include <gtest/gtest.h>

#include "compiler_fixture.h"

namespace {

using GlslTest::CompilerTest;
using namespace Vyn::GL::ProgramSyntax;

// Each case must print declarations before their uses; the texts are compiled
// without optimisation so that everything stays in place.
TEST_F(CompilerTest, DeclarationsPrecedeTheirUses)
{
	// In the overriding case the earlier f becomes a prototype where it stood, and the later body
	// moves ahead of main even though main calls f only as g's argument. In the last case uniform
	// u moves to the front, while the layout statement keeps its place after f.
	const struct { const char* name; const char* source; const char* vertex; } cases[] = {
		{ "constant after its user",
			"#pragma VYN stage(vertex)\nfloat f() { return k; }\nconst float k = 1.0;\nvoid main() { gl_Position = vec4(f()); }",
			"const float k = 1.0;\nfloat f()\n{\n  return k;\n}\nvoid main()\n{\n  gl_Position = vec4(f());\n}" },
		{ "shared function ahead of stage variables",
			"vec4 tint() { return scale; }\n#pragma VYN stage(vertex)\nuniform vec4 scale;\nvoid main() { gl_Position = tint(); }",
			"uniform vec4 scale;\nvec4 tint()\n{\n  return scale;\n}\nvoid main()\n{\n  gl_Position = tint();\n}" },
		{ "structs ahead of variables",
			"uniform float u;\n#pragma VYN stage(vertex)\nstruct S { float a; };\nuniform S s;\nvoid main() { gl_Position = vec4(s.a+u); }",
			"struct S\n{\n  float a;\n};\nuniform float u;\nuniform S s;\nvoid main()\n{\n  gl_Position = vec4(s.a+u);\n}" },
		{ "an overriding definition ahead of its callers, also as an argument",
			"float f() { return 1.0; }\nfloat g(float x) { return x; }\n"
			"#pragma VYN stage(vertex)\nvoid main() { gl_Position = vec4(g(f())); }\nfloat f() { return 2.0; }",
			"float f();\nfloat g(float x)\n{\n  return x;\n}\nfloat f()\n{\n  return 2.0;\n}\nvoid main()\n{\n  gl_Position = vec4(g(f()));\n}" },
		{ "functions calling each other stay",
			"#pragma VYN stage(vertex)\nvoid main() { gl_Position = vec4(f()); }\nfloat f() { return g(); }\nfloat g() { return f(); }",
			"void main()\n{\n  gl_Position = vec4(f());\n}\nfloat f()\n{\n  return g();\n}\nfloat g()\n{\n  return f();\n}" },
		{ "interface layouts stay",
			"#pragma VYN stage(vertex)\nvoid f() { }\nlayout(std140) uniform;\nuniform float u;",
			"uniform float u;\nvoid f()\n{\n\n}\nlayout(std140) uniform;" } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.name);
		compile(c.source, false);
		EXPECT_EQ(text(VERTEX), c.vertex);
	}
}

// The fragment stage reads v, which the vertex stage outputs: the input that
// is generated in front of main must still precede it after the helper.
TEST_F(CompilerTest, GeneratedInputPrecedesMain)
{
	// The vertex main declares its output v inline, and the fragment stage reads v without
	// declaring it.
	const char* const source =
		"#pragma VYN stage(vertex)\nvoid main() { out float v = 1.0; gl_Position = vec4(0.0); }\n"
		"#pragma VYN stage(fragment)\nout vec4 color;\nfloat helper() { return 2.0; }\nvoid main() { color = vec4(v*helper()); }";
	compile(source, false);
	// The generated "in float v" sits after color and ahead of helper, not directly before main.
	EXPECT_EQ(text(FRAGMENT), "#version 130\nout vec4 color;\nin float v;\nfloat helper()\n{\n  return 2.0;\n}\n"
		"void main()\n{\n  color = vec4(v*helper());\n}");
}

} // namespace
