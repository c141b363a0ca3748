/*
 * Tests how JsonParser turns JSON into statements: keys of the top object become keywords, and
 * array elements take the keyword of their container with "[]" added. Scalars become arguments
 * tagged by type letter, and nested containers become sub-statements. The dump format shows the
 * keyword, the tagged arguments and the sub-statements in braces, with "@line" when lines are
 * asked for. The tests also cover error texts, unescape, input that ends inside a document, source
 * names from "__src", the nesting limit and loading through a loader.
 */
#include "datafile/json_parser.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include "datafile/exceptions.h"
#include "datafile/input.h"
#include "recording_loader.h"
#include "statement_dump.h"
#include "strings/codec/except.h"

using namespace Vyn::DataFile;
using DataFileTest::dump;
using DataFileTest::parse_all;
using DataFileTest::parse_error_text;

namespace {

// text is declared before stream and parser, so the stream points into a string that already holds
// the text.
struct File
{
	std::string text;
	Vyn::IO::Memory stream;
	Parser parser;

	explicit File(const std::string& t): text(t), stream(text.data(), text.size()), parser(stream, "a.json") { }

	// Returns the dump of the next statement, "invalid" once the parser yields an invalid
	// statement at the end, or the text of the exception thrown.
	std::string next(bool lines = false)
	{
		try
		{
			Statement statement = parser.parse();
			return statement.valid ? dump(statement, lines) : "invalid";
		}
		catch(const std::exception& e)
		{
			return e.what();
		}
	}
};

std::string unescape_error(const std::string& text)
{
	try
	{
		JsonParser::unescape(text);
	}
	catch(const std::invalid_argument& e)
	{
		return e.what();
	}
	return "no error";
}

} // namespace

TEST(JsonParserTest, ExampleDocument)
{
	// Each member of the top object is a separate statement. Elements of "vertices" are
	// "vertices[]" statements, and their own elements are "vertices[][]".
	EXPECT_EQ(parse_all("{\"mesh\": {\"name\": \"quad\", \"vertices\": [[0, 0], [1, 0.5]]}, \"count\": 3}\n"),
		"mesh(){name(s:\"quad\");vertices(){vertices[](){vertices[][](i:0);vertices[][](i:0);};"
		"vertices[](){vertices[][](i:1);vertices[][](f:0.500000);};};}; count(i:3)");
}

TEST(JsonParserTest, Documents)
{
	// Cases: empty containers give no statements at the top but "a()" under a key, and duplicate
	// keys are kept in order. 012 reads as 10, so a leading zero means octal. True and null are
	// not keywords and become e values. An empty key gives an empty keyword, escapes are decoded
	// and UTF-8 passes through.
	const struct { const char* text; const char* statements; } cases[] = {
		{ "[]\n", "" },
		{ "{}\n", "" },
		{ "[1, 2.5, \"x\", true, null]\n", "[](i:1); [](f:2.500000); [](s:\"x\"); [](b:true); [](e:null)" },
		{ "{\"a\": []}\n", "a()" },
		{ "{\"a\": {}}\n", "a()" },
		{ "{\"a\": 1, \"a\": 2}\n", "a(i:1); a(i:2)" },
		{ "{\"a\": 012, \"b\": +5, \"c\": .5, \"d\": 5., \"e\": 1e3, \"f\": -2E-1}\n",
			"a(i:10); b(i:5); c(f:0.500000); d(f:5.000000); e(f:1000.000000); f(f:-0.200000)" },
		{ "{\"a\": True, \"b\": false}\n", "a(e:True); b(b:false)" },
		{ "{\"\": 1}\n", "(i:1)" },
		{ "[[]]\n", "[]()" },
		{ "{\"s\":\"a\\\"b\\\\c\\/\\n\\u0041\"}\n", "s(s:\"a\"b\\c/\nA\")" },
		{ "{\"s\": \"\xC3\xA9\"}\n", "s(s:\"\xC3\xA9\")" },
		// Whatever follows the document is never read.
		{ "[1]\xFF\"", "[](i:1)" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(parse_all(c.text), c.statements);
	}
}

TEST(JsonParserTest, Errors)
{
	// Misplaced tokens such as trailing commas, a missing colon or a key that is not a string give
	// syntax_error at the token. Malformed tokens give parse_error with the text read so far. A
	// newline inside a string moves the reported line to 2.
	const struct { const char* text; const char* error; } cases[] = {
		{ "{\"a\": [1,]}\n", "a.txt:1: Vyn::DataFile::syntax_error (at ']')" },
		{ "{\"a\": 1,}\n", "a.txt:1: Vyn::DataFile::syntax_error (at '}')" },
		{ "{\"a\" 1}\n", "a.txt:1: Vyn::DataFile::syntax_error (at '1')" },
		{ "{1: 2}\n", "a.txt:1: Vyn::DataFile::syntax_error (at '1')" },
		{ "[1 2]\n", "a.txt:1: Vyn::DataFile::syntax_error (at '2')" },
		{ "{\"a\": :}\n", "a.txt:1: Vyn::DataFile::syntax_error (at ':')" },
		{ "{\"a\": 1x}\n", "a.txt:1: Vyn::DataFile::parse_error (after '1x')" },
		{ "{\"a\": -}\n", "a.txt:1: Vyn::DataFile::parse_error (after '-}')" },
		{ "{\"a\": \"b\"c}\n", "a.txt:1: Vyn::DataFile::parse_error (after '\"b\"c')" },
		{ "{\"a\": nul1}\n", "a.txt:1: Vyn::DataFile::parse_error (after 'nul1')" },
		{ "{\"a\": 1e}\n", "a.txt:1: Vyn::DataFile::parse_error (after '1e}')" },
		{ "{\"a\": \"\\x\"}\n", "a.txt:1: std::invalid_argument (JsonParser::unescape)" },
		// The input ends inside a string, an escape, right after a string, inside a number and a word.
		{ "{\"a\": \"b\nc", "a.txt:2: Vyn::DataFile::parse_error (after '\"b\nc')" },
		{ "{\"a\": \"b\\", "a.txt:1: Vyn::DataFile::parse_error (after '\"b\\')" },
		{ "{\"a\": \"b\"", "a.txt:1: Vyn::DataFile::parse_error (after '\"b\"')" },
		{ "{\"a\": 12", "a.txt:1: Vyn::DataFile::parse_error (after '12')" },
		{ "[tru", "a.txt:1: Vyn::DataFile::parse_error (after 'tru')" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(parse_error_text(c.text), c.error);
	}
}

TEST(JsonParserTest, Unescape)
{
	EXPECT_EQ(JsonParser::unescape("\\u00e9"), "\xC3\xA9");
	EXPECT_EQ(JsonParser::unescape("\\u0041\\t\\b\\f\\r"), "A\t\b\f\r");
	EXPECT_EQ(JsonParser::unescape("\xC3\xA9\\u20AC"), "\xC3\xA9\xE2\x82\xAC");
	EXPECT_EQ(JsonParser::unescape(""), "");

	for(const char* text: { "\\x", "\\u12", "\\u12G4", "a\\" })
		EXPECT_EQ(unescape_error(text), "JsonParser::unescape") << text;
	// Surrogate pairs and noncharacters are rejected by the codec, as is input that is not valid
	// UTF-8.
	EXPECT_THROW(JsonParser::unescape("\\ud83d\\ude00"), Vyn::StringCodec::invalid_character);
	EXPECT_THROW(JsonParser::unescape("\\uFFFE"), Vyn::StringCodec::invalid_character);
	EXPECT_THROW(JsonParser::unescape("a\xC3"), Vyn::StringCodec::invalid_sequence);
}

TEST(JsonParserTest, InputEndingInsideTheDocument)
{
	// With nothing after the ']', the input has ended when it is taken.
	File cut("[1,]");
	EXPECT_EQ(cut.next(), "[](i:1)");
	EXPECT_EQ(cut.next(), "invalid");

	// With a byte after it, the ']' that follows a comma is read as a token and gives a syntax
	// error.
	File trailing("[1,]\n");
	EXPECT_EQ(trailing.next(), "[](i:1)");
	EXPECT_EQ(trailing.next(), "a.json:1: Vyn::DataFile::syntax_error (at ']')");

	// The key statement is produced first; only the next parse finds the input ended inside the
	// array.
	File open("{\"a\": [");
	EXPECT_EQ(open.next(), "a()");
	EXPECT_EQ(open.next(), "a.json:1: Vyn::DataFile::syntax_error (at end of input)");
}

TEST(JsonParserTest, LinesAndSources)
{
	// The "__src" member gives no statement. It sets the source name shown in later locations.
	File file("{\"a\":\n\"x\ny\",\n\"__src\": \"hall\",\n\"b\":\n[\n2]}\n");
	// A statement takes the line of its key, even when its string value runs over onto the next
	// line.
	EXPECT_EQ(file.next(true), "a@1(s:\"x\ny\")");
	Statement b = file.parser.parse();
	EXPECT_EQ(b.get_location(), "a.json[hall]:5");
	EXPECT_EQ(dump(b, true), "b@5(){b[]@7(i:2);}");
}

TEST(JsonParserTest, DeepNestingIsAnError)
{
	// One '[' plus max_nesting+2 more is max_nesting+3 levels, more than the limit allows.
	const std::string deep = "["+std::string(JsonParser::max_nesting+2, '[');
	EXPECT_EQ(parse_error_text(deep), "a.txt:1: Vyn::DataFile::nesting_error (values nested too deeply)");
}

TEST(JsonParserTest, LoadsLikeText)
{
	const std::string text = "{\"pass\": {\"color\": [1, 0.5], \"name\": \"white\"}}\n";
	Vyn::IO::Memory stream(text.data(), text.size());
	Parser parser(stream, "a.json");
	// Signatures are keyed by keyword, so array elements are matched as "color[]", and the integer
	// 1 is accepted for an f argument.
	DataFileTest::RecordingLoader loader({ { "pass", "" }, { "color", "" }, { "color[]", "f" }, { "name", "s" } });
	loader.load(parser);
	EXPECT_EQ(loader.text(), "pass { color { color[] 1; color[] 0.5; }; name white; }; finish");
}
