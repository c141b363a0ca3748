#include <gtest/gtest.h>

#include "syntax_dump.h"

namespace {

using GlslTest::expression;
using GlslTest::parse_error;

// One row: the source text and either the expected tree or the expected error message.
struct Case
{
	const char* text;
	const char* tree;
};

TEST(ProgramParserExpressions, PrecedenceAndAssociativity)
{
	// Traces: "a---b" reads as a-- followed by a binary minus; in "-a.x" the member access binds
	// tighter than the minus; in "2e-5-1" the first minus belongs to the literal; "(a+b)*c" keeps
	// the parentheses as a node of their own.
	const Case cases[] = {
		{ "a+b*c", "(+ a (* b c))" },
		{ "a*b+c", "(+ (* a b) c)" },
		{ "a-b-c", "(- (- a b) c)" },
		{ "a=b=c", "[= a [= b c]]" },
		{ "a+=b", "[+= a b]" },
		{ "a<<=b>>1", "[<<= a (>> b 1)]" },
		{ "c?a:b", "(? c (: a b))" },
		{ "x = c ? a+1 : b", "[= x (? c (: (+ a 1) b))]" },
		{ "-a*b", "(* (- a) b)" },
		{ "-a.x", "(- (. a x))" },
		{ "!a==b", "(== (! a) b)" },
		{ "x++", "(x ++)" },
		{ "++x", "(++ x)" },
		{ "a---b", "(- (a --) b)" },
		{ "a[i+1]", "([] a (+ i 1))" },
		{ "a[i].x", "(. ([] a i) x)" },
		{ "a.x.y", "(. (. a x) y)" },
		{ "(a+b)*c", "(* ((+ a b)) c)" },
		{ "a && b || c ^^ d", "(|| (&& a b) (^^ c d))" },
		{ "a | b ^ c & d", "(| a (^ b (& c d)))" },
		{ "a < b == c >= d", "(== (< a b) (>= c d))" },
		{ "a % b / c", "(/ (% a b) c)" },
		{ "- -a", "(- (- a))" },
		{ "!!a", "(! (! a))" },
		{ "-~a * b", "(* (- (~ a)) b)" },
		{ "- ++a", "(- (++ a))" },
		{ "f()", "f()" },
		{ "f(a, b+1)[2]", "([] f(a, (+ b 1)) 2)" },
		{ "x = vec3(1.0, true, false)", "[= x new vec3(1.0, true, false)]" },
		{ "x = mat4x3(m)", "[= x new mat4x3(m)]" },
		{ "1.5e-3 + 2", "(+ 1.5e-3 2)" },
		{ "2e-5-1", "(- 2e-5 1)" },
		{ "2e1-x", "(- 2e1 x)" },
		{ "2-1", "(- 2 1)" },
		{ "x = 1.0E+2", "[= x 1.0E+2]" },
		{ "a/b", "(/ a b)" },
		{ "a/*c*/+b// c\n", "(+ a b)" } };
	for(const Case& c: cases)
	{
		// Names the failing text in the report, since the loop goes on after a mismatch.
		SCOPED_TRACE(c.text);
		EXPECT_EQ(expression(c.text), c.tree);
	}
}

TEST(ProgramParserExpressions, DeclaredStructsConstruct)
{
	// A call to a declared struct is marked as a constructor and prints as "new"; an undeclared T
	// stays a plain call.
	EXPECT_EQ(expression("x = S(1)", "struct S { float a; };\n"), "[= x new S(1)]");
	EXPECT_EQ(expression("x = T(1)", "struct S { float a; };\n"), "[= x T(1)]");
}

TEST(ProgramParserExpressions, Errors)
{
	// A called expression must be a bare identifier; "0x1F" and "1f" show that hex literals and
	// suffixes are not lexed as part of a number.
	const Case cases[] = {
		{ "f()()", "test.glsl:1: Syntax error before '(': function name must be an identifier" },
		{ "a.x(1)", "test.glsl:1: Syntax error before '(': function name must be an identifier" },
		{ "(a)(1)", "test.glsl:1: Syntax error before '(': function name must be an identifier" },
		{ "()", "test.glsl:1: Syntax error at ')': expected an expression" },
		{ "a = ", "test.glsl:1: Syntax error at ';': expected an expression" },
		{ "a * * b", "test.glsl:1: Syntax error at '*': expected an expression" },
		{ "a b", "test.glsl:1: Syntax error at 'b': expected an operator" },
		{ "f(a,)", "test.glsl:1: Syntax error at ')': expected an expression" },
		{ "a.1", "test.glsl:1: Syntax error at '1': expected an identifier" },
		{ "a[1", "test.glsl:1: Syntax error at ';': expected ']'" },
		{ "a, b", "test.glsl:1: Syntax error at ',': expected ';'" },
		{ "0x1F", "test.glsl:1: Syntax error at 'x1F': expected an operator" },
		{ "1f", "test.glsl:1: Syntax error at 'f': expected an operator" },
		{ "a @ b", "test.glsl:1: Syntax error at '@': expected an operator" } };
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.text);
		// Wrapping the text as a statement means the closing ';' is the token that errors at the
		// end point to.
		EXPECT_EQ(parse_error(std::string("void f() { ")+c.text+"; }"), c.tree);
	}
	// At the end of input the offending token prints as ''.
	EXPECT_EQ(parse_error("void f() { a +"), "test.glsl:1: Syntax error at '': expected an expression");
	EXPECT_EQ(parse_error("void f() { a"), "test.glsl:1: Syntax error at '': expected an operator");
}

} // namespace
