/*
 * Tests the formatter alone on parsed text. A version line appears only when a version is
 * required, and it turns on the interface keywords printed for vertex and fragment stages. The
 * cases fix how bodies are indented, when braces around conditionals and loops are kept or
 * dropped, and where spaces fall in expressions. They also fix how declarations and blocks print.
 */
#include <string>

#include <gtest/gtest.h>

#include "gl/glsl/formatter.h"
#include "gl/glsl/program_parser.h"

namespace {

using Vyn::GL::ProgramCompiler;
using Vyn::GL::ProgramParser;
using Vyn::GL::Version;
using namespace Vyn::GL::ProgramSyntax;

// The last section of the parsed text, printed as if a pass had required the version.
std::string formatted(const std::string& text, const Version& version = Version())
{
	ProgramParser parser;
	Module& module = *parser.parse(text, "test.glsl");
	Stage& stage = (module.stages.empty() ? module.shared : module.stages.back());
	// A default-constructed Version leads to no version line, as the plain cases below show.
	stage.required_version = version;
	return ProgramCompiler::apply<ProgramCompiler::Formatter>(stage);
}

TEST(Formatter, VersionLineOnlyWhenRequired)
{
	EXPECT_EQ(formatted("float a;"), "float a;");
	// The expected line joins major and minor: 1,30 gives 130, 3,30 gives 330 and 4,0 gives 400.
	EXPECT_EQ(formatted("float a;", Version(1, 30)), "#version 130\nfloat a;");
	EXPECT_EQ(formatted("float a;", Version(3, 30)), "#version 330\nfloat a;");
	EXPECT_EQ(formatted("float a;", Version(4, 0)), "#version 400\nfloat a;");
	EXPECT_EQ(formatted("float a;\nfloat b;"), "float a;\nfloat b;");
}

TEST(Formatter, FunctionsAndPrototypes)
{
	// An empty body prints as one blank line between its braces.
	EXPECT_EQ(formatted("void f() { }"), "void f()\n{\n\n}");
	EXPECT_EQ(formatted("float f(float x, out vec3 y);"), "float f(float x, out vec3 y);");
	EXPECT_EQ(formatted("float f(in float x) { return x; }"), "float f(in float x)\n{\n  return x;\n}");
	EXPECT_EQ(formatted("void f() { discard; return; }"), "void f()\n{\n  discard;\n  return;\n}");
}

TEST(Formatter, ConditionalBodies)
{
	// A block holding one statement loses its braces and two statements keep them. An inner if
	// with its own else needs no braces, but one without an else keeps them when the outer if has
	// an else.
	const struct { const char* body; const char* text; } cases[] = {
		{ "if(a) b = 1;", "  if(a)\n    b = 1;" },
		{ "if(a) { b = 1; }", "  if(a)\n    b = 1;" },
		{ "if(a) { b = 1; c = 2; }", "  if(a)\n  {\n    b = 1;\n    c = 2;\n  }" },
		{ "if(a) b = 1; else c = 2;", "  if(a)\n    b = 1;\n  else\n    c = 2;" },
		{ "if(a) x = 1; else if(b) x = 2; else x = 3;",
			"  if(a)\n    x = 1;\n  else if(b)\n    x = 2;\n  else\n    x = 3;" },
		{ "if(a) x = 1; else if(b) { x = 2; y = 2; } else if(c) x = 3;",
			"  if(a)\n    x = 1;\n  else if(b)\n  {\n    x = 2;\n    y = 2;\n  }\n  else if(c)\n    x = 3;" },
		{ "if(a) x = 1; else { if(b) x = 2; y = 3; }", "  if(a)\n    x = 1;\n  else\n  { if(b)\n    x = 2;\n    y = 3;\n  }" },
		{ "if(a) if(b) x = 1;", "  if(a)\n    if(b)\n      x = 1;" },
		// Braces keep an "else" from an inner "if" that has none, also at the
		// end of an else-if chain or under a loop.
		{ "if(a) { if(b) x = 1; else if(c) x = 2; } else y = 3;",
			"  if(a)\n  {\n    if(b)\n      x = 1;\n    else if(c)\n      x = 2;\n  }\n  else\n    y = 3;" },
		{ "if(a) { while(b) if(c) x = 1; } else y = 3;",
			"  if(a)\n  {\n    while(b)\n      if(c)\n        x = 1;\n  }\n  else\n    y = 3;" },
		{ "if(a) x = 0; else if(b) { if(c) x = 1; } else y = 3;",
			"  if(a)\n    x = 0;\n  else if(b)\n  {\n    if(c)\n      x = 1;\n  }\n  else\n    y = 3;" },
		{ "if(a) { if(b) x = 1; else x = 2; } else y = 3;",
			"  if(a)\n    if(b)\n      x = 1;\n    else\n      x = 2;\n  else\n    y = 3;" } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.body);
		EXPECT_EQ(formatted(std::string("void main() { ")+c.body+" }"), std::string("void main()\n{\n")+c.text+"\n}");
	}
}

TEST(Formatter, Loops)
{
	// A loop with an empty body prints "{ }" on its own line. A for with both later clauses empty
	// prints ";;" with no spaces.
	const struct { const char* loop; const char* text; } cases[] = {
		{ "while(a) b();", "while(a)\n    b();" },
		{ "for(; a; b++) c();", "for(; a; b++)\n    c();" },
		{ "for(int i = 0; i<3; ++i) { }", "for(int i = 0; i<3; ++i) { }" },
		{ "for(i = 0; ; ) { a(); b(); }", "for(i = 0;;)\n  {\n    a();\n    b();\n  }" },
		{ "while(a) { }", "while(a) { }" } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.loop);
		// Only the first line gets the two leading spaces from the wrapper, so each case writes
		// the indentation of its deeper lines itself.
		EXPECT_EQ(formatted(std::string("void main() { ")+c.loop+" }"), std::string("void main()\n{\n  ")+c.text+"\n}");
	}
}

TEST(Formatter, Expressions)
{
	// Binary and ternary operators print without spaces while assignments and commas keep them,
	// yet "b++ + c" prints as "b+++c".
	const struct { const char* expression; const char* text; } cases[] = {
		{ "a = b*(c+d)-e[i].x", "a = b*(c+d)-e[i].x" },
		{ "a += -b++", "a += -b++" },
		{ "f(a, vec2(b, c), g())", "f(a, vec2(b, c), g())" },
		{ "a = b<c && !d ? e : f", "a = b<c&&!d?e:f" },
		// Signs that would join into "--" or "++" are kept apart.
		{ "a = b - -c + +d", "a = b- -c+ +d" },
		{ "a = - -b", "a = - -b" },
		{ "a = b + ++c", "a = b+ ++c" },
		{ "a = b++ + c", "a = b+++c" } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.expression);
		EXPECT_EQ(formatted(std::string("void main() { ")+c.expression+"; }"), std::string("void main()\n{\n  ")+c.text+";\n}");
	}
}

TEST(Formatter, Declarations)
{
	// Each declaration is checked under version 3.30, so the version line is fixed and in and out
	// print as written.
	const struct { const char* source; const char* text; } cases[] = {
		{ "layout(location=0, std140) uniform vec4 a;", "layout(location=0, std140) uniform vec4 a;" },
		{ "layout(triangles) in;", "layout(triangles) in;" },
		{ "flat centroid out vec3 a;", "flat centroid out vec3 a;" },
		{ "const highp float a[2] = b;", "const highp float a[2] = b;" },
		{ "float a[];", "float a[];" },
		{ "precision mediump float;", "precision mediump float;" },
		{ "import lib;", "import lib;" },
		{ "struct S { float a; vec2 b; };", "struct S\n{\n  float a;\n  vec2 b;\n};" },
		{ "uniform Block { vec4 a; };\nuniform vec4 b;", "uniform Block\n{\n  vec4 a;\n};\nuniform vec4 b;" },
		{ "uniform Block { vec4 a; } inst;", "uniform Block\n{\n  vec4 a;\n} inst;" },
		{ "in Block { vec4 a; } inst[];", "in Block\n{\n  vec4 a;\n} inst[];" } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.source);
		EXPECT_EQ(formatted(c.source, Version(3, 30)), std::string("#version 330\n")+c.text);
	}
}

TEST(Formatter, OldInterfaceKeywordsBelow130)
{
	// With no version or one below 1.30, a vertex stage's in and out print as attribute and
	// varying, while uniforms and parameter qualifiers stay.
	const char* const vertex = "#pragma VYN stage(vertex)\nin vec3 a;\nout vec3 b;\nuniform float c;\nvoid f(in float x, out float y) { }";
	EXPECT_EQ(formatted(vertex), "attribute vec3 a;\nvarying vec3 b;\nuniform float c;\nvoid f(in float x, out float y)\n{\n\n}");
	EXPECT_EQ(formatted(vertex, Version(1, 20)), "#version 120\nattribute vec3 a;\nvarying vec3 b;\nuniform float c;\nvoid f(in float x, out float y)\n{\n\n}");
	EXPECT_EQ(formatted(vertex, Version(1, 30)), "#version 130\nin vec3 a;\nout vec3 b;\nuniform float c;\nvoid f(in float x, out float y)\n{\n\n}");

	const char* const fragment = "#pragma VYN stage(fragment)\nin vec3 a;\nout vec4 b;";
	// In a fragment stage only in becomes varying; the output keeps out.
	EXPECT_EQ(formatted(fragment), "varying vec3 a;\nout vec4 b;");
	EXPECT_EQ(formatted(fragment, Version(1, 30)), "#version 130\nin vec3 a;\nout vec4 b;");
}

} // namespace
