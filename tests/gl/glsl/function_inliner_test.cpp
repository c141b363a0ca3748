/*
 * Checks the inlining pass by fully compiling a fragment stage. When a function is called once,
 * the call is replaced by its returned expression and the definition is dropped. When it is called
 * twice, or its result is discarded, it is kept. Parentheses are added only where the operator
 * around the call needs them, and functions that call each other are left as they are.
 */
#include <gtest/gtest.h>

#include "compiler_fixture.h"

namespace {

using GlslTest::CompilerTest;
using namespace Vyn::GL::ProgramSyntax;

// main of a compiled fragment stage with uniforms a and b, the function f
// returning the given expression, and main's body.
class InlinerTest: public CompilerTest
{
protected:
	std::string main_of(const std::string& returned, const std::string& body)
	{
		compile("#pragma VYN stage(fragment)\nuniform vec2 a;\nuniform vec2 b;\nout vec4 c;\n"
			"vec2 f() { return "+returned+"; }\nvoid main() { "+body+" }");
		const std::string all = text(FRAGMENT);
		// Drops everything up to and including the 8 characters of "vec4 c;\n", which leaves f (if
		// it is still there) and main.
		return all.substr(all.find("vec4 c;\n")+8);
	}
};

TEST_F(InlinerTest, SingleCallIsReplacedAndTheFunctionGoes)
{
	// A single call is inlined and f disappears. Two calls in one expression keep f, and so does a
	// call whose value is thrown away.
	EXPECT_EQ(main_of("a*b", "vec2 x = f(); c = vec4(x, x);"),
		"void main()\n{\n  vec2 x = a*b;\n  c = vec4(x, x);\n}");
	EXPECT_EQ(main_of("a", "c = vec4(f(), f());"),
		"vec2 f()\n{\n  return a;\n}\nvoid main()\n{\n  c = vec4(f(), f());\n}");
	EXPECT_EQ(main_of("a", "f(); c = vec4(1.0);"),
		"vec2 f()\n{\n  return a;\n}\nvoid main()\n{\n  f();\n  c = vec4(1.0);\n}");
}

TEST_F(InlinerTest, ParenthesesWhereTheOperatorAroundNeedsThem)
{
	// "a*b" needs no parentheses as the left operand of *, because * groups left to right. As the
	// right operand it does: 2.0*(a*b).
	const struct { const char* returned; const char* use; const char* result; } cases[] = {
		{ "a+b", "2.0*f()", "2.0*(a+b)" },
		{ "a-b", "2.0-f()", "2.0-(a-b)" },
		{ "a+b", "-f()", "-(a+b)" },
		{ "a*b", "f()*2.0", "a*b*2.0" },
		{ "a*b", "2.0*f()", "2.0*(a*b)" },
		{ "a+b", "f().yx", "(a+b).yx" },
		{ "a.yx", "f().yx", "a.yx.yx" },
		{ "a+b", "vec2(f())", "vec2(a+b)" },
		{ "a==b ? a : b", "vec2(f())", "vec2(a==b?a:b)" },
		{ "a+b", "b+f()", "b+(a+b)" } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.use);
		EXPECT_EQ(main_of(c.returned, std::string("vec2 x = ")+c.use+"; c = vec4(x, x);"),
			std::string("void main()\n{\n  vec2 x = ")+c.result+";\n  c = vec4(x, x);\n}");
	}
}

TEST_F(CompilerTest, FunctionsCallingEachOtherAreNotInlined)
{
	const char* const source =
		"#pragma VYN stage(vertex)\n"
		"float g();\n"
		"float f() { return g(); }\n"
		"float g() { return f(); }\n"
		"void main() { gl_Position = vec4(0.0); }";
	// The expected text keeps both definitions, printed after main, with the prototype of g left
	// ahead of main.
	EXPECT_EQ(compiled(source), "-- vertex\nfloat g();\nvoid main()\n{\n  gl_Position = vec4(0.0);\n}\n"
		"float f()\n{\n  return g();\n}\nfloat g()\n{\n  return f();\n}");
}

} // namespace
