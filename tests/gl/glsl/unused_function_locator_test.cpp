/*
 * Checks the printed vertex stage after compiling. Functions that main never calls are removed. A
 * function called through a prototype keeps only its definition. A function that only calls itself
 * is dropped, and an empty main still prints with a blank line.
 */
#include <gtest/gtest.h>

#include "compiler_fixture.h"

namespace {

using GlslTest::CompilerTest;

TEST_F(CompilerTest, UncalledFunctionsGo)
{
	const struct { const char* name; const char* source; const char* vertex; } cases[] = {
		{ "without callers", "float f() { return 1.0; }\nfloat g(float x) { return x; }\n"
			"#pragma VYN stage(vertex)\nvoid main() { gl_Position = vec4(g(1.0)); }",
			"float g(float x)\n{\n  return x;\n}\nvoid main()\n{\n  gl_Position = vec4(g(1.0));\n}" },
		{ "called through a prototype", "float g(float x);\n#pragma VYN stage(vertex)\nvoid main() { gl_Position = vec4(g(1.0)); }\n"
			"float g(float x) { return x; }",
			"float g(float x)\n{\n  return x;\n}\nvoid main()\n{\n  gl_Position = vec4(g(1.0));\n}" },
		{ "an empty main", "#pragma VYN stage(vertex)\nvoid main() { }", "void main()\n{\n\n}" },
		{ "a function that calls itself", "#pragma VYN stage(vertex)\nfloat f(float x) { return f(x); }\nvoid main() { }",
			"void main()\n{\n\n}" } };
	for(const auto& c: cases)
	{
		// Labels each failure with the case name, since every case runs inside the same test.
		SCOPED_TRACE(c.name);
		compile(c.source);
		EXPECT_EQ(text(Vyn::GL::ProgramSyntax::VERTEX), c.vertex);
	}
}

} // namespace
