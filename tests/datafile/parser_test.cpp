/*
 * Tests the data file parser on in-memory streams: how the first byte picks the syntax, and how
 * the control statements __src, __end, __z and __bin act. __src renames the source, __end stops
 * parsing, __z switches to deflated input and __bin skips line feeds; other control statements are
 * dropped. It also checks that errors carry the source name and line and leave the parser
 * unusable. MemoryParser keeps the text, stream and parser together, and error_of turns a throw
 * into its message so the parser's state can be checked afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <zlib.h>

#include "core/demangle.h"
#include "datafile/exceptions.h"
#include "statement_dump.h"

using namespace Vyn::DataFile;
using DataFileTest::dump;
using DataFileTest::parse_all;
using DataFileTest::parse_error_text;

namespace {

// Member order matters: text is built first because stream points into text.data(), and stream
// comes before parser because the parser is constructed from it.
struct MemoryParser
{
	std::string text;
	Vyn::IO::Memory stream;
	Parser parser;

	explicit MemoryParser(const std::string& t, const std::string& source = "scene.data"):
		text(t), stream(text.data(), text.size()), parser(stream, source) { }
};

// compressBound gives an upper limit on the output size, compress2 (level 9) writes the real
// length back into size, and resize trims the string to it.
std::string deflated(const std::string& text)
{
	uLongf size = compressBound(text.size());
	std::string out(size, '\0');
	compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()), text.size(), 9);
	out.resize(size);
	return out;
}

// Parses one statement, passing raw through, and returns the exception's message, or "no error"
// when parse returns normally.
std::string error_of(Parser& parser, bool raw = false)
{
	try
	{
		parser.parse(raw);
	}
	catch(const std::exception& e)
	{
		return e.what();
	}
	return "no error";
}

} // namespace

TEST(ParserTest, FirstByteChoosesTheSyntax)
{
	// A leading '{' selects a syntax whose keys become statements, so "a": 1 reads as keyword a
	// with one integer argument.
	EXPECT_EQ(parse_all("{\"a\": 1}"), "a(i:1)");
	EXPECT_EQ(parse_all("[]"), "");
	// Only the very first byte counts: with a blank in front it is text, and wrong.
	EXPECT_EQ(parse_error_text(" {\"a\": 1}"), "a.txt:1: Vyn::DataFile::syntax_error (at '{')");
}

TEST(ParserTest, EmptyStream)
{
	// An empty stream makes the parser false from the start, and parse returns an invalid
	// statement instead of throwing.
	MemoryParser p("");
	EXPECT_FALSE(p.parser);
	EXPECT_FALSE(p.parser.parse().valid);
}

TEST(ParserTest, SourceNamesFollowSrc)
{
	MemoryParser p("a;\n__src \"hall\";\nb;\n__src \"\" 5;\nc;");
	Statement a = p.parser.parse();
	EXPECT_EQ(a.get_location(), "scene.data:1");

	// With raw set, the control statement is handed back to the caller, yet its effect still
	// applies, as b's location shows.
	Statement src = p.parser.parse(true);
	EXPECT_TRUE(src.control);
	EXPECT_EQ(src.keyword, "__src");

	Statement b = p.parser.parse(true);
	EXPECT_EQ(b.get_location(), "scene.data[hall]:3");
	EXPECT_FALSE(b.control);

	Statement c = p.parser.parse();  // not raw: the second __src is acted on and skipped
	EXPECT_EQ(c.keyword, "c");
	EXPECT_EQ(c.get_location(), "scene.data:5");
}

TEST(ParserTest, ErrorsCarryThePartName)
{
	MemoryParser p("__src \"hall\";\na 1,;");
	// The part name from __src appears in brackets after the source; after the error the parser
	// tests false and any further parse throws.
	EXPECT_EQ(error_of(p.parser), "scene.data[hall]:2: Vyn::DataFile::parse_error (after '1,')");
	EXPECT_FALSE(p.parser);
	EXPECT_EQ(error_of(p.parser), "Parser::parse() !good");
}

TEST(ParserTest, SrcNeedsOneStringArgument)
{
	MemoryParser wrong_type("__src 1;");
	// The expected type name is built with demangle because the text typeid gives for std::string
	// depends on the platform.
	std::string expected = "scene.data:1: Vyn::type_mismatch (expected: "
		+Vyn::Debug::demangle(typeid(std::string).name())+"\nactual: long long)";
	EXPECT_EQ(error_of(wrong_type.parser), expected);
	EXPECT_FALSE(wrong_type.parser);

	MemoryParser missing("a;\n__src;\nb;");
	missing.parser.parse();
	// Only the first parse succeeds; the message lists the keyword and its empty signature.
	EXPECT_EQ(error_of(missing.parser), "scene.data:2: Vyn::DataFile::invalid_signature (__src )");
}

TEST(ParserTest, EndStopsTheParser)
{
	// Without raw, __end yields an invalid statement; with raw, it yields the __end statement
	// itself; both leave the parser false.
	MemoryParser p("a;\n__end;\nb;");
	EXPECT_EQ(p.parser.parse().keyword, "a");
	EXPECT_FALSE(p.parser.parse().valid);
	EXPECT_FALSE(p.parser);
	EXPECT_EQ(error_of(p.parser), "Parser::parse() !good");

	MemoryParser raw("__end;\nb;");
	Statement end = raw.parser.parse(true);
	EXPECT_TRUE(end.control);
	EXPECT_FALSE(raw.parser);
}

TEST(ParserTest, OtherControlStatementsAreIgnoredByText)
{
	// The text syntax drops __text and __other with its arguments, so only a and b come out.
	EXPECT_EQ(parse_all("__text;\n__other 1 2;\na 1;\n__text;\nb;"), "a(i:1); b()");
}

TEST(ParserTest, DecompressesAfterZ)
{
	// The tokenizer has read the byte after "__z;" before the switch.
	std::string text = "a 1;\n__z;\n"+deflated("b 2;\nc { d; };\n");
	EXPECT_EQ(parse_all(text, true), "a@1(i:1); b@3(i:2); c@4(){d@4();}");

	// A __z inside decompressed data switches again; here the blank after "__z;" is the byte
	// already read.
	std::string twice = "__z; "+deflated("__z; "+deflated("e;"));
	EXPECT_EQ(parse_all(twice), "e()");
}

TEST(ParserTest, BinarySyntaxSkipsLineFeeds)
{
	EXPECT_EQ(parse_all("a;\n__bin;\n\n\n"), "a()");
}

TEST(ParserTest, TextSyntaxHasNoKeysToPeek)
{
	MemoryParser p("a;");
	// The text syntax returns nullptr for peek and stays usable afterwards.
	EXPECT_EQ(p.parser.peek(0), nullptr);
	EXPECT_TRUE(p.parser);
	EXPECT_EQ(dump(p.parser.parse()), "a()");
}
