/*
 * Exercises the text syntax through parse_all and parse_error_text. The cases cover comments and
 * whitespace, nested blocks, numbers, strings, symbols and booleans, line counting deep into long
 * input, error messages with source and line, and the cap on block nesting. Case pairs an input
 * with the dump or message it must give, and each table runs under SCOPED_TRACE so a failure names
 * its input.
 */
#include <gtest/gtest.h>

#include "datafile/text_parser.h"
#include "statement_dump.h"

using DataFileTest::parse_all;
using DataFileTest::parse_error_text;

namespace {

struct Case
{
	const char* text;
	const char* expected;
};

} // namespace

TEST(TextParserTest, WellFormedInput)
{
	const Case cases[] = {
		{"", ""},
		{" \t\r\n // line\n /* block */ \f\v", ""},
		{"/*/ a;", "a()"},
		{"/* /* */ a;", "a()"},
		{"/* // */ a; // /*\n b;", "a(); b()"},
		{"a//b\n;", "a()"},
		{"a;b;", "a(); b()"},
		{"a{}; b { };", "a(); b()"},
		{"a 1 2;", "a(i:1 i:2)"},
		{"a 010 0x1F 0x -0x10 +5 0;", "a(i:8 i:31 i:0 i:-16 i:5 i:0)"},
		{"a -.5 5. .25 1e3 1E+2 2.5e-1;",
			"a(f:-0.500000 f:5.000000 f:0.250000 f:1000.000000 f:100.000000 f:0.250000)"},
		{"a \"x\ny\" \"q\\\"q\" \"\" \"\\x41\\101\";", "a(s:\"x\ny\" s:\"q\"q\" s:\"\" s:\"AA\")"},
		{"a a-b _c d9;", "a(e:a-b e:_c e:d9)"},
		{"a \\5x \\true \\-z \\;", "a(e:5x b:true e:-z e:)"},
		{"a true false True yes;", "a(b:true b:false e:True e:yes)"},
		{"true 1;", "true(i:1)"},
		{"a{b;};c;", "a(){b();}; c()"},
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(parse_all(c.text), c.expected);
	}
}

TEST(TextParserTest, NestedBlocksRecordTheirLines)
{
	// Each statement gets the line of its own keyword, and "\r\n" counts as one line.
	EXPECT_EQ(parse_all("a\n{\n b 1;\n c {\n  d;\n };\n};\ne;", true),
		"a@1(){b@3(i:1);c@4(){d@5();};}; e@8()");
	EXPECT_EQ(parse_all("a;\r\nb;\r\n c;", true), "a@1(); b@2(); c@3()");
}

TEST(TextParserTest, TokensAndLinesAcrossInputBlocks)
{
	EXPECT_EQ(parse_all(std::string(4093, '\n')+"k 12345 \"a\nb\";\nm;", true),
		"k@4094(i:12345 s:\"a\nb\"); m@4096()");
	const std::string word(40, 'w');
	EXPECT_EQ(parse_all(std::string(4080, ' ')+word+" 1.25;"), word+"(f:1.250000)");
}

TEST(TextParserTest, Errors)
{
	// "after" quotes what the tokenizer had read of the bad token, while "at" names the token the
	// grammar refused. A comment running to the end of input is an error even after complete
	// statements, and an input ending mid-statement reports the line where it ended.
	const Case cases[] = {
		// tokenizer
		{"a 1,2;", "a.txt:1: Vyn::DataFile::parse_error (after '1,')"},
		{"a\n*/", "a.txt:2: Vyn::DataFile::parse_error (after '*')"},
		{"a / b;", "a.txt:1: Vyn::DataFile::parse_error (after '/')"},
		{"a 1e;", "a.txt:1: Vyn::DataFile::parse_error (after '1e;')"},
		{"a 018;", "a.txt:1: Vyn::DataFile::parse_error (after '018')"},
		{"a 0X1;", "a.txt:1: Vyn::DataFile::parse_error (after '0X')"},
		{"a 0b1;", "a.txt:1: Vyn::DataFile::parse_error (after '0b')"},
		{"a 01.5;", "a.txt:1: Vyn::DataFile::parse_error (after '01.')"},
		{"a -foo;", "a.txt:1: Vyn::DataFile::parse_error (after '-f')"},
		{"a - 1;", "a.txt:1: Vyn::DataFile::parse_error (after '- ')"},
		{"a \"x\"y;", "a.txt:1: Vyn::DataFile::parse_error (after '\"x\"y')"},
		{"a\"x\";", "a.txt:1: Vyn::DataFile::parse_error (after 'a\"')"},
		{"a b,c;", "a.txt:1: Vyn::DataFile::parse_error (after 'b,')"},
		{"a \xC3\xA9;", "a.txt:1: Vyn::DataFile::parse_error (after '\xC3')"},
		{"a;\n// end", "a.txt:2: Vyn::DataFile::parse_error (at end of input)"},
		{"a; /* end", "a.txt:1: Vyn::DataFile::parse_error (at end of input)"},
		// grammar
		{"a { ; };", "a.txt:1: Vyn::DataFile::syntax_error (at ';')"},
		{";", "a.txt:1: Vyn::DataFile::syntax_error (at ';')"},
		{"a 1 };", "a.txt:1: Vyn::DataFile::syntax_error (at '}')"},
		{"a { b; } c;", "a.txt:1: Vyn::DataFile::syntax_error (at 'c')"},
		{"1 a;", "a.txt:1: Vyn::DataFile::syntax_error (at '1')"},
		{"\"kw\" 1;", "a.txt:1: Vyn::DataFile::syntax_error (at 'kw')"},
		{"\"\" 1;", "a.txt:1: Vyn::DataFile::syntax_error (at '\"\"')"},
		{"\\ 1;", "a.txt:1: Vyn::DataFile::syntax_error (at '\\')"},
		{"a { \"\"; };", "a.txt:1: Vyn::DataFile::syntax_error (at '\"\"')"},
		// input that ends inside a statement or a token
		{"a 1", "a.txt:1: Vyn::DataFile::syntax_error (at end of input)"},
		{"a 1 ", "a.txt:1: Vyn::DataFile::syntax_error (at end of input)"},
		{"a", "a.txt:1: Vyn::DataFile::syntax_error (at end of input)"},
		{"a \"x\"", "a.txt:1: Vyn::DataFile::syntax_error (at end of input)"},
		{"a { b; }", "a.txt:1: Vyn::DataFile::syntax_error (at end of input)"},
		{"a { b; }\n", "a.txt:2: Vyn::DataFile::syntax_error (at end of input)"},
		{"a { b; ", "a.txt:1: Vyn::DataFile::syntax_error (at end of input)"},
		{"a {", "a.txt:1: Vyn::DataFile::syntax_error (at end of input)"},
		{"a \"open", "a.txt:1: Vyn::DataFile::syntax_error (at end of input)"},
		// conversions
		{"a \"\\q\";", "a.txt:1: std::invalid_argument (c_unescape)"},
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(parse_error_text(c.text), c.expected);
	}
}

TEST(TextParserTest, NumbersTheTokenizerPassesButTheConversionRejects)
{
	// The tokenizer passes 08 and the integer conversion rejects it; only the start of the message
	// is checked.
	std::string what = parse_error_text("a\n08;");
	EXPECT_TRUE(what.starts_with("a.txt:2: Vyn::lexical_error (conversion of '08' to integer")) << what;
}

TEST(TextParserTest, DeepBlocksAreRefused)
{
	std::string deep;
	// max_nesting opening blocks plus a leaf still parse; two more openings raise nesting_error
	// rather than the end-of-input error the unclosed text would give.
	for(unsigned i = 0; i<Vyn::DataFile::TextParser::max_nesting; ++i)
		deep += "k {";
	std::string fits = deep+"k;";
	for(unsigned i = 0; i<Vyn::DataFile::TextParser::max_nesting; ++i)
		fits += "};";
	// Only the first seven characters are compared, enough to show the nesting was kept.
	EXPECT_EQ(parse_all(fits).substr(0, 7), "k(){k()");
	EXPECT_EQ(parse_error_text(deep+"k { k {"), "a.txt:1: Vyn::DataFile::nesting_error (blocks nested too deeply)");
}
