/*
 * Tests the binary data-file syntax in two ways: through the front-end Parser after a "__bin" line
 * (File), and by driving BinaryParser directly over raw bytes (Mode). Bytes are built with
 * BinaryWriter, whose keyword and table_string calls emit control statements with codes -1 and -2
 * that define statement codes and table strings. A statement is its code, its arguments laid out
 * by the defined signature, a sub-statement count, and then that many statements. Results are
 * compared as dump text, as RecordingLoader transcripts, or as exception messages carrying source
 * and line. The cases cover encodings, tables, definition errors, nesting, peeking, skipping and
 * redefinition while an action runs.
 */
#include "datafile/binary_parser.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>
#include <stdexcept>

#include "core/key_error.h"
#include "datafile/exceptions.h"
#include "datafile/input.h"
#include "binary_writer.h"
#include "recording_loader.h"
#include "statement_dump.h"

using namespace Vyn::DataFile;
using DataFileTest::BinaryWriter;
using DataFileTest::RecordingLoader;
using DataFileTest::dump;

namespace {

// An action that runs a callback on direct loading.
class CallbackAction: public LoaderAction
{
public:
	std::function<void()> callback;

	explicit CallbackAction(std::function<void()> c): callback(std::move(c)) { }
	void execute(Loader&, const Statement&) const override { }
	// Only the ArgumentList overload runs the callback, so it fires when parse_and_load hands over
	// arguments, not for whole statements.
	void execute(Loader&, const ArgumentList&) const override { callback(); }
	std::string get_signature() const override { return std::string(); }
};

// A binary mode straight over bytes, without the front end.
struct Mode
{
	std::string bytes;
	Vyn::IO::Memory stream;
	Input input;
	std::string source = "a.bin";
	BinaryParser parser;

	// The initializer order follows declaration order: stream must point into bytes after bytes is
	// built, and parser needs input built first.
	explicit Mode(const std::string& b): bytes(b), stream(bytes.data(), bytes.size()), input(stream), parser(input, source) { }
};

// A whole file: a text line switching to binary, then the bytes.
struct File
{
	std::string bytes;
	Vyn::IO::Memory stream;
	Parser parser;

	explicit File(const std::string& binary, const std::string& source = "a.bin"):
		bytes("__bin;\n"+binary), stream(bytes.data(), bytes.size()), parser(stream, source) { }

	// Parses until the parser is exhausted and joins the dumps of valid statements with "; ".
	std::string parse_all()
	{
		std::string out;
		while(parser)
		{
			Statement statement = parser.parse();
			if(statement.valid)
				out += (out.empty() ? "" : "; ")+dump(statement);
		}
		return out;
	}

	std::string error()
	{
		try
		{
			parse_all();
		}
		catch(const std::exception& e)
		{
			return e.what();
		}
		return "no error";
	}
};

// Builds a control statement with one integer and two strings, the layout fed to
// process_control_statement below for __flt and __str; unused strings stay empty.
Statement control(const std::string& keyword, long long number, const std::string& text = std::string(), const std::string& text2 = std::string())
{
	Statement statement(keyword);
	statement.args.emplace_back('i', number);
	statement.args.emplace_back('s', text);
	statement.args.emplace_back('s', text2);
	return statement;
}

// The example pass "main" with a color and a name.
std::string example_bytes()
{
	// Defines codes 1 to 3 and table string 1, then writes pass "main" with two sub-statements.
	// The first is color with four singles and no sub-statements. The second is name, whose string
	// -1 refers to table string 1.
	return BinaryWriter()
		.keyword(1, "color", "ffff")
		.table_string(1, "white")
		.keyword(2, "name", "s")
		.keyword(3, "pass", "s")
		.integer(3).string("main").integer(2)
		.integer(1).single(1).single(0).single(0).single(1).integer(0)
		.integer(2).integer(-1).integer(0)
		.bytes;
}

} // namespace

TEST(BinaryParserTest, ExampleBytes)
{
	const std::string bytes = example_bytes();
	// Each definition opens with 0x7F or 0x7E, the one-byte encodings of -1 and -2.
	const char expected[] =
		"\x7F\x01\x05" "color" "\x04" "ffff" "\x00"
		"\x7E\x01\x05" "white" "\x00"
		"\x7F\x02\x04" "name" "\x01" "s" "\x00"
		"\x7F\x03\x04" "pass" "\x01" "s" "\x00"
		"\x03\x04" "main" "\x02"
		"\x01\x3F\x80\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x3F\x80\x00\x00\x00"
		"\x02\x7F\x00";
	ASSERT_EQ(bytes, std::string(expected, sizeof(expected)-1));

	File file(bytes);
	EXPECT_EQ(file.parse_all(), "pass(s:\"main\"){color(f:1.000000 f:0.000000 f:0.000000 f:1.000000);name(s:\"white\");}");
}

TEST(BinaryParserTest, ExampleLoadsDirectly)
{
	File file(example_bytes());
	RecordingLoader loader({ { "pass", "s" }, { "color", "ffff" }, { "name", "s" } });
	loader.load(file.parser);
	EXPECT_EQ(loader.text(), "pass main { color 1 0 0 1; name white; }; finish");
}

TEST(BinaryParserTest, VariableLengthIntegers)
{
	// A byte with its high bit set continues the number, and its seven low bits are appended most
	// significant first. The first group's top bit gives the sign, so 0x40 alone is -64 while 0x80
	// 0x40 is 64. Nine groups give 63 bits, bounded by -2^62 and 2^62-1.
	const struct { std::vector<unsigned char> bytes; long long value; } cases[] = {
		{ { 0x00 }, 0 }, { { 0x01 }, 1 }, { { 0x3F }, 63 }, { { 0x40 }, -64 }, { { 0x7F }, -1 },
		{ { 0x80, 0x40 }, 64 }, { { 0x80, 0x7F }, 127 }, { { 0x81, 0x00 }, 128 }, { { 0xFF, 0x40 }, -64 },
		{ { 0xFF, 0x00 }, -128 }, { { 0xFF, 0x7F }, -1 },
		{ { 0xC0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00 }, -(1LL<<62) },
		{ { 0xBF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F }, (1LL<<62)-1 }
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.value);
		Mode mode(std::string(c.bytes.begin(), c.bytes.end()));
		EXPECT_EQ(mode.parser.parse_int(), c.value);
		// The -1 from peek shows each encoding was consumed exactly, with no byte left over.
		EXPECT_EQ(mode.input.peek(), -1);
	}
}

TEST(BinaryParserTest, MalformedIntegers)
{
	// The ninth byte 0x81 still has its continuation bit set, so the parser stops and quotes the
	// nine bytes read so far.
	Mode too_long("\x80\x80\x80\x80\x80\x80\x80\x80\x81\x00");
	try
	{
		too_long.parser.parse_int();
		FAIL();
	}
	catch(const parse_error& e)
	{
		EXPECT_STREQ(e.what(), "after '80 80 80 80 80 80 80 80 81'");
	}

	// A lone continuation byte runs into the end of input.
	Mode cut("\x81");
	EXPECT_THROW(cut.parser.parse_int(), parse_error);
}

TEST(BinaryParserTest, FloatsOfEachPrecision)
{
	const double inf = std::numeric_limits<double>::infinity();
	// Precision 32 is the default, so those rows send no __flt statement. The 12-bit row shows
	// that a width that is not a whole number of bytes still occupies two bytes.
	const struct { int precision; std::string bytes; double value; } cases[] = {
		{ 32, std::string("\x3F\x80\x00\x00", 4), 1.0 },
		{ 32, std::string("\xC0\x40\x00\x00", 4), -3.0 },
		{ 32, std::string("\x80\x00\x00\x00", 4), 0.0 },
		{ 32, std::string("\x00\x00\x00\x01", 4), 0.0 },
		{ 32, std::string("\x7F\x80\x00\x00", 4), inf },
		{ 32, std::string("\x7F\xC0\x00\x00", 4), inf },
		{ 16, std::string("\x3C\x00", 2), 1.0 },
		{ 16, std::string("\xC0\x00", 2), -2.0 },
		{ 64, std::string("\x3F\xF0\x00\x00\x00\x00\x00\x00", 8), 1.0 },
		{ 48, std::string("\x3F\xE0\x00\x00\x00\x00", 6), 1.5 },
		{ 12, std::string("\x03\x00", 2), 1.0 },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.precision);
		// The trailing '!' checks that parse_float reads exactly the bytes of its precision.
		Mode mode(c.bytes+"!");
		if(c.precision!=32)
			mode.parser.process_control_statement(control("__flt", c.precision));
		const double value = mode.parser.parse_float();
		EXPECT_EQ(value, c.value);
		EXPECT_FALSE(std::signbit(value) && value==0);
		EXPECT_EQ(mode.input.get(), '!');
	}
}

TEST(BinaryParserTest, StringsAndSymbols)
{
	// The strings are written as 0 for empty, -1 for table string 1, and a literal "x\ny". Then 1
	// and -1 are written as symbols, and -7 as a string with no table entry.
	Mode mode(BinaryWriter().integer(0).integer(-1).string("x\ny").integer(1).integer(-1).integer(-7).bytes);
	mode.parser.process_control_statement(control("__str", 1, "white"));
	EXPECT_EQ(mode.parser.parse_string(), "");
	EXPECT_EQ(mode.parser.parse_string(), "white");
	EXPECT_EQ(mode.parser.parse_string(), "x\ny");
	// A symbol uses the positive id directly, so 1 gives "white".
	EXPECT_EQ(mode.parser.parse_enum(), "white");
	// A symbol's id is not negated.
	EXPECT_THROW(mode.parser.parse_enum(), Vyn::key_error);
	try
	{
		mode.parser.parse_string();
		FAIL();
	}
	catch(const Vyn::key_error& e)
	{
		// The undefined table id 7 is reported as an unsigned key.
		EXPECT_STREQ(e.what(), "unsigned int(7)");
	}
}

TEST(BinaryParserTest, StringLongerThanTheInput)
{
	// A length of 0x7FFFFFFF with three bytes left is a parse_error at end of input.
	Mode mode(BinaryWriter().integer(0x7FFFFFFF).raw("abc").bytes);
	try
	{
		mode.parser.parse_string();
		FAIL();
	}
	catch(const parse_error& e)
	{
		EXPECT_STREQ(e.what(), "at end of input");
	}
}

TEST(BinaryParserTest, AllArgumentKinds)
{
	// Signature bbefis reads booleans as raw bytes, where 0 is false and 2 is true. It then reads
	// a symbol by table id 4, a single, a signed integer and a string, followed by zero
	// sub-statements.
	File file(BinaryWriter()
		.table_string(4, "ADD")
		.keyword(70, "all", "bbefis")
		.integer(70).raw(std::string("\x00\x02", 2)).integer(4).single(0.5f).integer(-300).string("t").integer(0)
		.bytes);
	EXPECT_EQ(file.parse_all(), "all(b:false b:true e:ADD f:0.500000 i:-300 s:\"t\")");
}

TEST(BinaryParserTest, KeywordDefinitions)
{
	// A code defined again takes its new keyword and signature; a zero byte in a signature reads nothing.
	File file(BinaryWriter()
		.keyword(1, "a", "i").integer(1).integer(5).integer(0)
		.keyword(1, "b", std::string("s\0", 2)).integer(1).string("x").integer(0)
		.bytes);
	EXPECT_EQ(file.parse_all(), "a(i:5); b(s:\"x\")");
}

TEST(BinaryParserTest, CodesSmallAndLarge)
{
	// Code 5000 is defined twice, and the later "bigger" with signature s wins.
	File file(BinaryWriter()
		.keyword(5000, "big", "i").keyword(3, "small", "").keyword(5000, "bigger", "s")
		.integer(5000).string("x").integer(0)
		.integer(3).integer(0)
		.bytes);
	EXPECT_EQ(file.parse_all(), "bigger(s:\"x\"); small()");

	for(int code: { 2, 4999, 70000 })
	{
		SCOPED_TRACE(code);
		// Codes 2, 4999 and 70000 were never defined, and using them raises key_error naming the
		// code even with codes 3 and 5000 defined.
		File undefined(BinaryWriter().keyword(3, "small", "").keyword(5000, "big", "").integer(code).integer(0).bytes);
		EXPECT_EQ(undefined.error(), "a.bin:2: Vyn::key_error (int("+std::to_string(code)+"))");
	}
}

TEST(BinaryParserTest, BadDefinitions)
{
	// The rows show what is rejected: codes and table ids of zero or below, a signature letter x,
	// and the __flt precisions 7 and 65 (12 through 64 are accepted above). A bare undefined code
	// and a negative sub-statement count are rejected too.
	const struct { std::string bytes; std::string error; } cases[] = {
		{ BinaryWriter().keyword(0, "a", "i").bytes, "a.bin:2: Vyn::DataFile::bad_definition (__kwd)" },
		{ BinaryWriter().keyword(-5, "a", "i").bytes, "a.bin:2: Vyn::DataFile::bad_definition (__kwd)" },
		{ BinaryWriter().keyword(1, "a", "ix").bytes, "a.bin:2: Vyn::DataFile::bad_definition (__kwd)" },
		{ BinaryWriter().table_string(0, "a").bytes, "a.bin:2: Vyn::DataFile::bad_definition (__str)" },
		{ BinaryWriter().integer(-3).integer(7).integer(0).bytes, "a.bin:2: Vyn::DataFile::bad_definition (__flt)" },
		{ BinaryWriter().integer(-3).integer(65).integer(0).bytes, "a.bin:2: Vyn::DataFile::bad_definition (__flt)" },
		// Control keywords given codes whose signatures lack their arguments.
		{ BinaryWriter().keyword(1, "__kwd", "i").integer(1).integer(2).integer(0).bytes, "a.bin:2: Vyn::DataFile::bad_definition (__kwd)" },
		{ BinaryWriter().keyword(1, "__str", "").integer(1).integer(0).bytes, "a.bin:2: Vyn::DataFile::bad_definition (__str)" },
		{ BinaryWriter().keyword(1, "__flt", "").integer(1).integer(0).bytes, "a.bin:2: Vyn::DataFile::bad_definition (__flt)" },
		{ BinaryWriter().integer(9).bytes, "a.bin:2: Vyn::key_error (int(9))" },
		{ BinaryWriter().keyword(1, "a", "").integer(1).integer(-2).bytes, "a.bin:2: Vyn::DataFile::bad_definition (negative sub-statement count -2)" },
		// More sub-statements than the input holds, and a statement cut short after its code.
		{ BinaryWriter().keyword(1, "a", "").integer(1).integer(0x7FFFFFFF).integer(1).integer(0).bytes, "a.bin:2: Vyn::DataFile::parse_error (at end of input)" },
		{ BinaryWriter().keyword(1, "a", "ii").integer(1).integer(5).bytes, "a.bin:2: Vyn::DataFile::parse_error (at end of input)" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.error);
		File file(c.bytes);
		EXPECT_EQ(file.error(), c.error);
	}
}

TEST(BinaryParserTest, TextOfTheFrontEnd)
{
	// Every line feed after "__bin" is skipped, so code 10 cannot open the binary part.
	File file("\n\n"+BinaryWriter().keyword(10, "ten", "").integer(10).integer(0).bytes);
	EXPECT_EQ(file.parse_all(), "ten()");

	// "__text" returns to the text syntax; a new "__bin" starts with fresh tables.
	File back(BinaryWriter().keyword(1, "a", "").integer(1).integer(0).keyword(2, "__text", "").integer(2).integer(0)
		.raw("b;\n__bin;\n").integer(1).integer(0).bytes);
	EXPECT_EQ(back.error(), "a.bin:4: Vyn::key_error (int(1))");
}

TEST(BinaryParserTest, DeepNestingIsAnError)
{
	BinaryWriter writer;
	writer.keyword(1, "a", "");
	// Nests max_nesting+2 statements, each with one sub-statement, so the depth limit is passed
	// and parsing throws.
	for(unsigned i = 0; i<=BinaryParser::max_nesting+1; ++i)
		writer.integer(1).integer(1);
	File file(writer.bytes);
	EXPECT_EQ(file.error(), "a.bin:2: Vyn::DataFile::nesting_error (statements nested too deeply)");
}

TEST(BinaryParserTest, PeekKeepsTheKeyPending)
{
	Mode mode(BinaryWriter().keyword(1, "a", "i").integer(1).integer(5).integer(0).bytes);
	// The definition must be processed first so that code 1 is known before it is peeked.
	mode.parser.process_control_statement(mode.parser.parse());
	// Level 2 is not open, so peeking there throws.
	EXPECT_THROW(mode.parser.peek(2), nesting_error);
	const ActionKey* key = mode.parser.peek(0);
	ASSERT_NE(key, nullptr);
	EXPECT_EQ(key->keyword, "a");
	EXPECT_EQ(key->signature, "i");
	// Repeated peeks return the same pending key until parse consumes it.
	EXPECT_EQ(mode.parser.peek(0), key);
	EXPECT_EQ(dump(mode.parser.parse()), "a(i:5)");
	EXPECT_EQ(mode.parser.peek(0), nullptr);
}

TEST(BinaryParserTest, UnreadSubStatementsAreSkipped)
{
	// Statement b's action loads none of its three sub-statements; c follows them.
	File file(BinaryWriter()
		.keyword(1, "b", "").keyword(2, "x", "i").keyword(3, "c", "")
		.integer(1).integer(3)
		.integer(2).integer(1).integer(0)
		.integer(2).integer(2).integer(1).integer(2).integer(9).integer(0)
		.integer(2).integer(3).integer(0)
		.integer(3).integer(0)
		.bytes);
	RecordingLoader loader({ { "b", "" }, { "c", "" } });
	loader.descend = false;
	loader.load(file.parser);
	EXPECT_EQ(loader.text(), "b; c; finish");
}

TEST(BinaryParserTest, WholeStatementsAtAnOpenLevel)
{
	// s holds u (with its own sub-statement t) and v; parsing u whole counts once at s's level.
	Mode mode(BinaryWriter()
		.keyword(1, "s", "").keyword(2, "t", "").keyword(3, "u", "i").keyword(4, "v", "")
		.integer(1).integer(2)
		.integer(3).integer(7).integer(1).integer(2).integer(0)
		.integer(4).integer(0)
		.bytes);
	// Processes the four definitions so that codes 1 to 4 are known.
	for(int i = 0; i<4; ++i)
		mode.parser.process_control_statement(mode.parser.parse());

	std::string seen;
	const CallbackAction action([&] {
		seen += dump(mode.parser.parse());
		const ActionKey* key = mode.parser.peek(1);
		seen += " "+(key ? key->keyword : "null");
		seen += " "+dump(mode.parser.parse());
		seen += mode.parser.peek(1) ? " more" : " end";
	});
	RecordingLoader loader({});
	ASSERT_NE(mode.parser.peek(0), nullptr);
	// The action runs for s. Inside it, parse returns u together with t, and peek(1) then sees v;
	// after v is parsed, peek(1) is null because s's level is used up. With level 0 empty
	// afterwards, a second parse_and_load returns false.
	EXPECT_TRUE(mode.parser.parse_and_load(0, loader, action));
	EXPECT_EQ(seen, "u(i:7){t();} v v() end");
	EXPECT_EQ(mode.parser.peek(0), nullptr);
	EXPECT_FALSE(mode.parser.parse_and_load(0, loader, action));
}

TEST(BinaryParserTest, RedefiningTheRunningCode)
{
	// While a's action runs, its sub-statements give code 1 another layout; a's arguments stay intact.
	File file(BinaryWriter()
		.keyword(1, "a", "sis")
		.integer(1).string("first").integer(3).string("third").integer(2)
		.keyword(1, "b", "f")
		.integer(1).single(2).integer(0)
		.bytes);
	RecordingLoader loader({ { "a", "sis" }, { "b", "f" } });
	loader.load(file.parser);
	EXPECT_EQ(loader.text(), "a first 3 third { b 2; }; finish");
}

TEST(BinaryParserTest, ModeSwitchInsideAStatement)
{
	for(const char* keyword: { "__bin", "__text" })
	{
		SCOPED_TRACE(keyword);
		// Either mode switch placed among a's sub-statements must fail with a message naming the
		// keyword.
		File file(BinaryWriter()
			.keyword(1, "a", "").keyword(2, keyword, "")
			.integer(1).integer(1).integer(2).integer(0)
			.bytes);
		RecordingLoader loader({ { "a", "" } });
		try
		{
			loader.load(file.parser);
			FAIL();
		}
		catch(const std::exception& e)
		{
			EXPECT_NE(std::string(e.what()).find(std::string(keyword)+" inside a statement"), std::string::npos) << e.what();
		}
	}
}
