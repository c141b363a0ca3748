/*
 * Checks how global declarations and function-body statements parse and print back. Rows show
 * qualifier order being normalised, repeated qualifiers of one kind keeping only the last, while
 * loops printed as for loops, and braces dropped around single-statement bodies. Further tests
 * check the subscript that passthrough takes in a geometry stage, the error message for each
 * malformed declaration, and how a function's definition field is set.
 */
#include <gtest/gtest.h>

#include "syntax_dump.h"

namespace {

using GlslTest::parse_dump;
using GlslTest::parse_error;
using namespace Vyn::GL::ProgramSyntax;

struct Case
{
	const char* text;
	const char* result;
};

TEST(ProgramParserStatements, GlobalDeclarations)
{
	// "highp centroid const in" prints in a fixed order, and in "in out smooth flat" the later
	// interface and interpolation words replace the earlier ones.
	const Case cases[] = {
		{ "uniform Light { vec3 pos; } light;", "uniform Light {vec3 pos;} light;\n" },
		{ "uniform vec3 pos;", "uniform vec3 pos;\n" },
		{ "uniform highp float x;", "uniform highp float x;\n" },
		{ "out Block { vec4 c; float d; };", "out Block {vec4 c; float d;};\n" },
		{ "in Vertex { vec3 n; } vertex[];", "in Vertex {vec3 n;} vertex[];\n" },
		{ "layout(location=0) in vec3 pos;", "layout(location=0) in vec3 pos;\n" },
		{ "layout(std140, binding = 2) uniform;", "layout(std140, binding=2) uniform;\n" },
		{ "layout(triangles) in;", "layout(triangles) in;\n" },
		{ "layout(row_major) uniform mat4 m;", "layout(row_major) uniform mat4 m;\n" },
		{ "import lighting;", "import lighting;\n" },
		{ "import 3;", "import 3;\n" },
		{ "precision mediump float;", "precision mediump float;\n" },
		{ "highp centroid const in float c = 1.0;", "centroid in highp const float c = 1.0;\n" },
		{ "in out smooth flat float x;", "flat out float x;\n" },
		{ "float a[]; float b[N+1];", "float a[];\nfloat b[(+ N 1)];\n" },
		{ "const float k = 2.0;", "const float k = 2.0;\n" },
		{ "struct S { float a; vec2 b[2]; };\nS make(S s) { return S(1.0, vec2(0)); }\nS g;",
			"struct S {float a; vec2 b[2];};\nS make(S s) {return new S(1.0, new vec2(0));}\nS g;\n" },
		{ "vec4 f(in vec3 a, out float b, inout int c);\nvec4 f(vec3 a, out float b, inout int c) { }",
			"vec4 f(in vec3 a, out float b, inout int c);\nvec4 f(vec3 a, out float b, inout int c) {}\n" } };
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(parse_dump(c.text), c.result);
	}
}

TEST(ProgramParserStatements, Statements)
{
	// A braced body with one statement prints without braces while two keep them, and a while loop
	// prints as a for loop with empty init and loop parts.
	const Case cases[] = {
		{ "if(a) { x = 1; } else if(b) y = 2; else {}", "if(a) [= x 1]; else if(b) [= y 2]; else {}" },
		{ "if(a) { x; y; }", "if(a) {x; y;}" },
		{ "if(a) {}", "if(a) {}" },
		{ "for(;;) {}", "for(; ; ) {}" },
		{ "for(int i = 0; i < 3; ++i) s += i;", "for(int i = 0; (< i 3); (++ i)) [+= s i];" },
		{ "for(i = 0; i < n; i++) { x; }", "for([= i 0]; (< i n); (i ++)) x;" },
		{ "while(i < 3) { i++; j++; }", "for(; (< i 3); ) {(i ++); (j ++);}" },
		{ "return; return a+1; discard; break; continue;", "return; return (+ a 1); discard; break; continue;" },
		{ "in vec3 v; out vec4 color = vec4(1.0); const int n = 2;", "in vec3 v; out vec4 color = new vec4(1.0); const int n = 2;" },
		{ "passthrough;", "passthrough;" } };
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.text);
		// Wrapped in main so each text is parsed as statements, not as global declarations.
		EXPECT_EQ(parse_dump(std::string("void main() { ")+c.text+" }"), std::string("void main() {")+c.result+"}\n");
	}
}

TEST(ProgramParserStatements, GeometryPassthroughTakesASubscript)
{
	// In a geometry stage passthrough needs a subscript; the plain "passthrough;" row above shows
	// that outside one it needs none.
	EXPECT_EQ(parse_dump("#pragma VYN stage(geometry)\nvoid main() { passthrough[i+1]; }"),
		"-- geometry\nvoid main() {passthrough[(+ i 1)];}\n");
	EXPECT_EQ(parse_error("#pragma VYN stage(geometry)\nvoid main() { passthrough; }"),
		"test.glsl:2: Syntax error at ';': expected '['");
}

TEST(ProgramParserStatements, Errors)
{
	const Case cases[] = {
		{ "#pragma VYN stage(vertex)\nimport foo;", "test.glsl:2: Imports are only allowed in the shared section" },
		{ "layout() in vec3 p;", "test.glsl:1: Syntax error at ')': expected a layout qualifier name" },
		{ "layout(std140) uniform Block { float a; };", "test.glsl:1: Syntax error at 'Block': expected a type" },
		{ "precision best float;", "test.glsl:1: Syntax error at 'best': expected a precision qualifier" },
		{ "precision highp S;", "test.glsl:1: Syntax error at 'S': expected a builtin type" },
		{ "void f() = 1;", "test.glsl:1: Syntax error at '=': expected '{' or ';'" },
		{ "void f() {", "test.glsl:1: Syntax error at '': expected a statement" },
		{ "x = 1;", "test.glsl:1: Syntax error at 'x': expected a global declaration" },
		{ "float;", "test.glsl:1: Syntax error at ';': expected an identifier" },
		{ "const S s;", "test.glsl:1: Syntax error at 'S': expected a type" },
		{ "in x y;", "test.glsl:1: Syntax error at 'y': expected '{'" },
		{ "struct S { S s; };", "test.glsl:1: Syntax error at 's': expected an operator" },
		{ "uniform B { float a; } b[2];", "test.glsl:1: Syntax error at '2': expected ']'" },
		{ "void f(float a[2]) {}", "test.glsl:1: Syntax error at '[': expected ','" },
		{ "void f(const float a) {}", "test.glsl:1: Syntax error at 'const': expected a type" },
		{ "void f() { for(const int i = 0; i < 1; ++i) {} }", "test.glsl:1: Syntax error at 'int': expected an operator" },
		{ "float a;\n\nfloat b\nfloat c;", "test.glsl:4: Syntax error at 'float': expected ';'" } };
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(parse_error(c.text), c.result);
	}
}

TEST(ProgramParserStatements, OnlyADefinitionIsItsOwnDefinition)
{
	Vyn::GL::ProgramParser parser;
	Module& module = *parser.parse("void f();\nvoid f() { }", "test.glsl");
	auto& prototype = static_cast<FunctionDeclaration&>(*module.shared.content.body.front());
	auto& definition = static_cast<FunctionDeclaration&>(*module.shared.content.body.back());
	// A prototype has no definition, while a definition refers to itself; the printer relies on
	// this to choose between a body and ";".
	EXPECT_EQ(prototype.definition, nullptr);
	EXPECT_EQ(definition.definition, &definition);
}

} // namespace
