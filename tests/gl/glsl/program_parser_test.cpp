#include <gtest/gtest.h>

#include "io/stream_errors.h"
#include "syntax_dump.h"
#include "tests/io/test_streams.h"

namespace {

using GlslTest::dump;
using GlslTest::parse_dump;
using GlslTest::parse_error;
using Vyn::GL::ProgramParser;
using Vyn::IO::Test::ScriptedStream;
using namespace Vyn::GL::ProgramSyntax;

// The printed module, or the error message.
std::string parse_result(const std::string& text)
{
	// Any runtime_error from parsing becomes the expected string, so success and failure rows
	// compare the same way.
	try
	{
		return parse_dump(text);
	}
	catch(const std::runtime_error& e)
	{
		return e.what();
	}
}

struct Case
{
	const char* text;
	const char* result;
};

TEST(ProgramParser, Preprocessor)
{
	const Case cases[] = {
		{ "", "" },
		{ "/* unterminated", "" },
		{ "float a; // end", "float a;\n" },
		{ "#\nfloat a;", "float a;\n" },
		{ "  #  \nfloat a;", "float a;\n" },
		{ "#pragma once\nfloat a;", "float a;\n" },
		{ "#pragma other(x) y\nfloat a;", "float a;\n" },
		{ "# pragma VYN stage( fragment )\nfloat a;", "-- fragment\nfloat a;\n" },
		{ "#pragma VYN stage(vertex) // vertex part\nfloat a;", "-- vertex\nfloat a;\n" },
		{ "float a; #pragma VYN stage(vertex)\nfloat b;", "float a;\n-- vertex\nfloat b;\n" },
		{ "#pragma VYN stage(vertex)\n#pragma VYN stage(geometry)\n#pragma VYN stage(fragment)\n",
			"-- vertex\n-- geometry\n-- fragment\n" },
		{ "float a;\r\n#pragma VYN stage(vertex)\r\nfloat b;\r\n", "float a;\n-- vertex\nfloat b;\n" },
		{ "#version 330\n", "test.glsl:1: Unsupported preprocessor directive 'version'" },
		{ "float a;\n#define X 1\n", "test.glsl:2: Unsupported preprocessor directive 'define'" },
		{ "#pragma VYN\n", "test.glsl:1: Unrecognized VYN pragma ''" },
		{ "#pragma VYN optimize(off)\n", "test.glsl:1: Unrecognized VYN pragma 'optimize'" },
		{ "#pragma VYN stage(vertex) x\n", "test.glsl:1: Syntax error at 'x': expected end of line" },
		{ "#pragma VYN stage(tess)\n", "test.glsl:1: Syntax error at 'tess': expected stage identifier" },
		{ "#pragma VYN stage(vertex\n)", "test.glsl:1: Syntax error at '': expected ')'" },
		{ "#foo\n", "test.glsl:1: Syntax error at 'foo': expected a preprocessor directive" },
		{ "#pragma VYN stage(fragment)\n#pragma VYN stage(vertex)\n", "test.glsl:2: Stage 'vertex' not allowed here" },
		{ "#pragma VYN stage(vertex)\n#pragma VYN stage(vertex)\n", "test.glsl:2: Stage 'vertex' not allowed here" },
		{ "void f() {\n#pragma VYN stage(vertex)\n}", "test.glsl:2: Changing stage not allowed here" },
		{ "float\n#pragma VYN stage(vertex)\na;", "test.glsl:2: Changing stage not allowed here" },
		// A "#" after a comment that spans lines does not start a directive.
		{ "/* a\n b */ #pragma VYN stage(vertex)\n", "test.glsl:2: Syntax error at '#': expected a global declaration" },
		// A block comment opened on a directive line ends there.
		{ "#pragma VYN stage(vertex) /* c\nfloat a; */", "test.glsl:2: Syntax error at '*': expected a global declaration" },
		{ "\n\n\nfloat a", "test.glsl:4: Syntax error at '': expected ';'" } };
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(parse_result(c.text), c.result);
	}
}

TEST(ProgramParser, OldStyleStageLines)
{
	// Only "//////" that opens a comment marks a stage. "//////" inside an existing comment is
	// ignored, and a bare "//////" becomes an empty stage() that fails at ')'.
	const Case cases[] = {
		{ "//////vertex\nfloat a;\n////// fragment\nfloat b;", "-- vertex\nfloat a;\n-- fragment\nfloat b;\n" },
		{ "//////vertex\r\nfloat a;", "-- vertex\nfloat a;\n" },
		{ "float a; //////vertex\nfloat b;", "float a;\n-- vertex\nfloat b;\n" },
		{ "// a comment ////// with slashes\nfloat a;", "float a;\n" },
		{ "//////", "test.glsl:1: Syntax error at ')': expected an identifier" },
		// The rest of the line is rewritten too: stage(#pragma VYN stage(vertex)).
		{ "////////////vertex\n", "test.glsl:1: Syntax error at '#': expected an identifier" } };
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(parse_result(c.text), c.result);
	}
}

TEST(ProgramParser, ManyOldStyleLinesParse)
{
	std::string text = "//////vertex\nfloat a;\n";
	// Each of these lines has the marker inside a comment, so none may become a stage; the
	// expected dump holds just the two real stages.
	for(unsigned i = 0; i<500000; ++i)
		text += "// ////// note\n";
	text += "//////fragment\nfloat b;\n";
	EXPECT_EQ(parse_dump(text), "-- vertex\nfloat a;\n-- fragment\nfloat b;\n");
}

TEST(ProgramParser, StagesLinkToTheStageBefore)
{
	ProgramParser parser;
	const Module& module = *parser.parse("float a;\n#pragma VYN stage(vertex)\n#pragma VYN stage(fragment)\n", "test.glsl");
	ASSERT_EQ(module.stages.size(), 2u);
	EXPECT_EQ(module.shared.type, SHARED);
	EXPECT_EQ(module.stages.front().type, VERTEX);
	// The first stage does not link to the shared section, and each later stage links to the one
	// before it.
	EXPECT_EQ(module.stages.front().previous, nullptr);
	EXPECT_EQ(module.stages.back().type, FRAGMENT);
	EXPECT_EQ(module.stages.back().previous, &module.stages.front());
}

TEST(ProgramParser, StreamFormReadsInBlocks)
{
	std::string text = "#pragma VYN stage(vertex)\n";
	for(unsigned i = 0; i<500; ++i)
		text += "float v"+std::to_string(i)+" = 1.0;\n";
	// Makes the input span more than two 4096-byte blocks.
	ASSERT_GT(text.size(), 2*4096u);

	ScriptedStream stream(Vyn::IO::MODE_READ, text);
	ProgramParser parser;
	EXPECT_EQ(dump(*parser.parse(stream, "test.glsl")), parse_dump(text));
	// The text is 8916 bytes, so the expected count is 8916/4096+2 = 4: two full blocks, the
	// 724-byte rest, and one more read that finds the end.
	EXPECT_EQ(stream.reads, text.size()/4096+2);
}

TEST(ProgramParser, StreamFailuresPassThrough)
{
	ProgramParser parser;
	ScriptedStream unreadable(Vyn::IO::MODE_WRITE, "float a;");
	// The stream's own exception type reaches the caller unchanged.
	EXPECT_THROW(parser.parse(unreadable, "test.glsl"), Vyn::IO::invalid_access);

	// A stream that delivers nothing has ended, even when it does not say so.
	ScriptedStream starved(Vyn::IO::MODE_READ, "float a;");
	starved.starved = true;
	EXPECT_EQ(dump(*parser.parse(starved, "test.glsl")), "");
}

TEST(ProgramParser, SecondParseStartsClean)
{
	ProgramParser parser;
	// Declares S and a so the later parses can show that neither survives into the next module.
	parser.parse("struct S { float a; };\nfloat a;", "one.glsl");
	EXPECT_EQ(dump(*parser.parse("float b;", "two.glsl")), "float b;\n");
	try
	{
		parser.parse("S s;", "three.glsl");
		ADD_FAILURE() << "S is still a type";
	}
	catch(const std::runtime_error& e)
	{
		EXPECT_STREQ(e.what(), "three.glsl:1: Syntax error at 'S': expected a global declaration");
	}

	// A failed parse must not leave state behind either: the next parse can open a vertex stage
	// again.
	EXPECT_THROW(parser.parse("float a = (b", "four.glsl"), std::runtime_error);
	EXPECT_EQ(dump(*parser.parse("#pragma VYN stage(vertex)\nfloat c;", "five.glsl")), "-- vertex\nfloat c;\n");
}

std::string repeat(const std::string& text, unsigned count)
{
	std::string result;
	for(unsigned i = 0; i<count; ++i)
		result += text;
	return result;
}

TEST(ProgramParser, NestingIsBounded)
{
	// Each shape nests one construct; the left chain has no brackets but still builds a deep tree,
	// and it counts toward the cap too.
	const struct
	{
		const char* name;
		std::string (*make)(unsigned depth);
	} shapes[] = {
		{ "parentheses", [](unsigned n) { return "float x = "+repeat("(", n)+"a"+repeat(")", n)+";"; } },
		{ "prefix operators", [](unsigned n) { return "float x = "+repeat("!", n)+"a;"; } },
		{ "left chain", [](unsigned n) { return "float x = a"+repeat("+a", n)+";"; } },
		{ "right chain", [](unsigned n) { return "void f() { a"+repeat("=a", n)+"; }"; } },
		{ "members", [](unsigned n) { return "float x = a"+repeat(".x", n)+";"; } },
		{ "subscripts", [](unsigned n) { return "float x = "+repeat("a[", n)+"0"+repeat("]", n)+";"; } },
		{ "calls", [](unsigned n) { return "float x = "+repeat("f(", n)+"0"+repeat(")", n)+";"; } },
		{ "blocks", [](unsigned n) { return "void f() { "+repeat("if(a) { ", n)+"x;"+repeat(" }", n)+" }"; } } };
	for(const auto& shape: shapes)
	{
		SCOPED_TRACE(shape.name);
		// 200 levels is under the cap of 256 and 300 is over it.
		EXPECT_EQ(parse_error(shape.make(200)), "no error");
		EXPECT_EQ(parse_error(shape.make(300)), "test.glsl:1: Nesting deeper than 256 levels");
	}
	// Even a million levels give the same message instead of failing some other way.
	EXPECT_EQ(parse_error(shapes[0].make(1000000)), "test.glsl:1: Nesting deeper than 256 levels");
	EXPECT_EQ(parse_error(shapes[2].make(1000000)), "test.glsl:1: Nesting deeper than 256 levels");
}

} // namespace
