/*
 * Tests how Loader dispatches statements: how it chooses among several actions under one keyword
 * by how well their signatures fit, replacing and destroying actions, remembering choices, error
 * locations, control statements, auxiliary loaders, handler services that need a statement in
 * progress, checks on ignored blocks, and blocks loaded more than once. Recording logs
 * "keyword[signature]" into its TestLoader's log and counts its live instances, so a test can see
 * whether the loader destroyed an action. TestLoader registers Recordings and plain handlers and
 * counts finish calls. RepeatLoader loads kept blocks repeatedly and logs a dot at each finish.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "datafile/exceptions.h"
#include "datafile/loader.h"
#include "datafile/parser.h"
#include "io/memory.h"
#include "binary_from_text.h"

using namespace Vyn::DataFile;

namespace {

// An action that notes its own signature in a log.
class Recording: public LoaderAction
{
public:
	// Incremented by each constructor and decremented by each destructor. A test reads it to see
	// that the loader deletes actions it replaced or owns.
	static int live;

	std::string signature;
	// Refers to the TestLoader's log, so a Recording must not outlive that loader.
	std::string& log;

	Recording(const std::string& sig, std::string& l): signature(sig), log(l) { ++live; }
	~Recording() override { --live; }

	void execute(Loader&, const Statement& st) const override { log += st.keyword+"["+signature+"]"; }
	void execute(Loader&, const ArgumentList&) const override { log += "list"; }
	std::string get_signature() const override { return signature; }
};

int Recording::live = 0;

class TestLoader: public Loader
{
public:
	std::string log;
	int finished = 0;

	// "-" registers a null action under "*".
	void add_signatures(const std::string& keyword, const std::vector<std::string>& signatures)
	{
		// Each signature adds a separate action under the same keyword; add receives a fresh
		// Recording each time.
		for(const std::string& sig: signatures)
			add(keyword, sig=="-" ? nullptr : new Recording(sig, log));
	}

	void add_handler(const std::string& keyword, void (TestLoader::*func)()) { add(keyword, func); }
	using Loader::add_auxiliary_loader;
	using Loader::check_sub_statements;

	// Loads the current statement's block with a separate loader that knows only "k" taking one
	// integer, then copies that loader's log. Errors from the inner load pass up unchanged.
	void nested() { TestLoader inner; inner.add_signatures("k", {"i"}); load_sub_with(inner); log += inner.log; }
	void fail() { throw std::runtime_error("handler failed"); }
	// After a "__src" statement the source reads as "a.txt[part]", while the line stays the line
	// in the real file.
	void record_location() { log += get_source()+":"+std::to_string(get_current_statement().line); }

protected:
	// Counts loads that completed. The tests expect it to stay at 0 when a load throws.
	void finish() override { ++finished; }
};

// Loads a "repeat" block count times and a "block" block once; "k" notes its number, finish a dot.
class RepeatLoader: public Loader
{
public:
	std::string log;

	RepeatLoader()
	{
		add("k", &RepeatLoader::note);
		add("block", &RepeatLoader::block);
		add("repeat", &RepeatLoader::repeat);
	}

private:
	void note(long long number) { log += std::to_string(number)+" "; }
	// Loads the block into this same loader, so finish also runs at the end of each block: "block
	// { k 2; }" logs "2 . ".
	void block() { load_sub_with(*this); }

	void repeat(long long count)
	{
		// Called before the loop so that the same block can be loaded count times. With a count of
		// 0 the block is never loaded and logs nothing.
		keep_sub_statements();
		for(long long i = 0; i<count; ++i)
			load_sub_with(*this);
	}

	void finish() override { log += ". "; }
};

std::string load_text(Loader& loader, const std::string& text)
{
	Vyn::IO::Memory stream(text.data(), text.size());
	Parser parser(stream, "a.txt");
	try
	{
		loader.load(parser);
	}
	catch(const std::exception& e)
	{
		return e.what();
	}
	return "";
}

} // namespace

TEST(LoaderTest, SignatureScoresChooseTheAction)
{
	struct Case
	{
		std::vector<std::string> registered;
		const char* statement;
		const char* expected;
	};
	// Examples: an integer fits "i" better than "f"; it is promoted to "f" when nothing else fits;
	// a fixed "ff" beats "f*" for two numbers; exact "i*" beats promotion to "ff"; with no
	// arguments "e*" wins over "i*"; "f*" takes integers and floats mixed; and three floats fit
	// only "f*".
	const Case cases[] = {
		{{"f", "i"}, "k 1;", "k[i]"},
		{{"f"}, "k 1;", "k[f]"},
		{{"f*", "ff"}, "k 1 2;", "k[ff]"},
		{{"i*", "ff"}, "k 1 2;", "k[i*]"},
		{{"e*", "i*"}, "k;", "k[e*]"},
		{{"f*"}, "k 1 2.5;", "k[f*]"},
		{{"ff", "f*"}, "k 1.5 2.5 3.5;", "k[f*]"},
		{{"", "i"}, "k;", "k[]"},
		{{"-", "i"}, "k 1;", "k[i]"},
		{{"sif", "s*"}, "k \"a\" 1 2;", "k[sif]"},
		{{"e"}, "k true;", "a.txt:1: Vyn::DataFile::invalid_signature (k b)"},
		{{"i*"}, "k 1 \"s\";", "a.txt:1: Vyn::DataFile::invalid_signature (k is)"},
		{{"f"}, "k 1 2;", "a.txt:1: Vyn::DataFile::invalid_signature (k ii)"},
		// The catch-all ties with promotion and sorts first, but runs nothing.
		{{"-", "f*"}, "k 1;", "a.txt:1: Vyn::DataFile::invalid_signature (k i)"},
		{{"-", "f"}, "k 1;", "k[f]"},
		{{"-"}, "k;", "a.txt:1: Vyn::DataFile::invalid_signature (k )"},
		{{"i"}, "\n\nz 1;", "a.txt:3: Vyn::DataFile::unknown_keyword (z)"},
		{{"i"}, "k~ 1;", "a.txt:1: Vyn::DataFile::parse_error (after 'k~')"},
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.statement);
		TestLoader loader;
		loader.add_signatures("k", c.registered);
		// "ka" is registered in every case next to "k", and the expected logs show that "k"
		// statements never reach it.
		loader.add_signatures("ka", {"i"});
		std::string error = load_text(loader, c.statement);
		// A case either loads cleanly and is judged by its log, or it is judged by its error
		// message.
		EXPECT_EQ(error.empty() ? loader.log : error, c.expected);
	}
}

TEST(LoaderTest, AddingTheSameKeyReplacesTheAction)
{
	{
		TestLoader loader;
		// The second add under the same key and signature replaces the first, and the replaced
		// action is destroyed, which leaves one alive.
		loader.add_signatures("k", {"i", "i"});
		EXPECT_EQ(Recording::live, 1);
		load_text(loader, "k 1;");
		EXPECT_EQ(loader.log, "k[i]");
	}
	// Once the loader goes out of scope, no Recording is left.
	EXPECT_EQ(Recording::live, 0);
}

TEST(LoaderTest, RemembersChoicesUntilTheNextAdd)
{
	TestLoader loader;
	// Same first and last letters and lengths: the keys share a place in the loader's memory.
	loader.add_signatures("kab", {"i"});
	loader.add_signatures("kcb", {"f"});
	load_text(loader, "kab 1; kcb 1; kab 1; kcb 1.5;");
	EXPECT_EQ(loader.log, "kab[i]kcb[f]kab[i]kcb[f]");

	loader.log.clear();
	// Adding to "kcb" clears the remembered choices, so "kcb 1" now picks the new "i" while "kcb
	// 1.5" still picks "f".
	loader.add_signatures("kcb", {"i"});
	load_text(loader, "kcb 1; kcb 1.5;");
	EXPECT_EQ(loader.log, "kcb[i]kcb[f]");
}

TEST(LoaderTest, ErrorsCarryTheInnermostLocation)
{
	TestLoader loader;
	loader.add_handler("outer", &TestLoader::nested);
	loader.add_handler("fail", &TestLoader::fail);
	EXPECT_EQ(load_text(loader, "outer {\n k 1;\n k \"x\";\n};"),
		"a.txt:3: Vyn::DataFile::invalid_signature (k s)");
	EXPECT_EQ(load_text(loader, "\nfail;"), "a.txt:2: std::runtime_error (handler failed)");
	// Neither failed load ran finish.
	EXPECT_EQ(loader.finished, 0);
}

TEST(LoaderTest, LoadsAFileSkippingControlStatements)
{
	TestLoader loader;
	loader.add_handler("where", &TestLoader::record_location);
	// "__src" renames the source for the statements after it and reaches no handler; the comment
	// line is skipped as well.
	EXPECT_EQ(load_text(loader, "where;\n__src \"part\";\nwhere;\n// done\n"), "");
	EXPECT_EQ(loader.log, "a.txt:1a.txt[part]:3");
	EXPECT_EQ(loader.finished, 1);
}

TEST(LoaderTest, LoadingAStatementLoadsItsBlock)
{
	TestLoader loader;
	loader.add_signatures("k", {"i"});
	// Builds by hand a "k 1" whose block holds "k 2" and "k 3".
	Statement outer("k");
	outer.append_from_token(Token(Token::INTEGER, "1"));
	outer.sub.emplace_back("k").append_from_token(Token(Token::INTEGER, "2"));
	outer.sub.emplace_back("k").append_from_token(Token(Token::INTEGER, "3"));
	// Loading a Statement dispatches only its block: two entries are logged, none for the outer "k
	// 1", and finish runs once.
	loader.load(outer);
	EXPECT_EQ(loader.log, "k[i]k[i]");
	EXPECT_EQ(loader.finished, 1);
}

TEST(LoaderTest, AuxiliaryLoadersTakeWhatTheLoaderCannot)
{
	TestLoader aux;
	aux.add_signatures("k", {"i"});
	aux.add_signatures("both", {"i"});
	TestLoader loader;
	loader.add_signatures("both", {"i"});
	loader.add_signatures("k", {"s"});
	// The loader tries its own actions first. "k 1" fits none of them, so it goes to aux; "both 2"
	// stays with the loader.
	loader.add_auxiliary_loader(aux);

	EXPECT_EQ(load_text(loader, "k 1; both 2; k \"x\";"), "");
	EXPECT_EQ(aux.log, "k[i]");
	EXPECT_EQ(loader.log, "both[i]k[s]");
	// "k 1.5" fits neither loader, so the result is invalid_signature rather than unknown_keyword.
	// A keyword that neither loader knows is unknown_keyword.
	EXPECT_EQ(load_text(loader, "k 1.5;"), "a.txt:1: Vyn::DataFile::invalid_signature (k f)");
	EXPECT_EQ(load_text(loader, "none;"), "a.txt:1: Vyn::DataFile::unknown_keyword (none)");
}

TEST(LoaderTest, HandlerServicesNeedACurrentStatement)
{
	TestLoader loader;
	TestLoader other;
	const char* expected = "no current statement";
	// Outside a handler there is no statement in progress, so these services throw
	// std::logic_error.
	EXPECT_THROW(loader.get_current_statement(), std::logic_error);
	try
	{
		loader.load_sub_with(other);
		FAIL();
	}
	catch(const std::logic_error& e)
	{
		EXPECT_STREQ(e.what(), expected);
	}
	loader.add_handler("fail", &TestLoader::fail);
	load_text(loader, "fail;");
	// Even after a handler threw, the current statement is cleared, so get_source fails again.
	EXPECT_THROW(loader.get_source(), std::logic_error);
}

TEST(LoaderTest, UnloadedSubStatementsWhenChecked)
{
	TestLoader loader;
	loader.add_signatures("k", {""});
	loader.add_handler("nested", &TestLoader::nested);
	// By default a block that its handler never loads is accepted without complaint.
	EXPECT_EQ(load_text(loader, "k { k; }; nested { k 1; };"), "");

	loader.check_sub_statements = true;
	EXPECT_EQ(load_text(loader, "nested { k 1; }; k { };\nk { k; };"),
		"a.txt:2: std::logic_error (substatements ignored)");
}

TEST(LoaderTest, KeptBlocksLoadAgainInEverySyntax)
{
	struct Case
	{
		const char* text;
		const char* log;
	};
	const Case cases[] = {
		{ "repeat 3 { k 1; k 2; }; k 3;", "1 2 . 1 2 . 1 2 . 3 . " },
		{ "repeat 0 { k 1; block { k 2; }; }; k 3;", "3 . " },
		{ "repeat 2 { k 1; repeat 2 { k 2; }; repeat 0 { k 3; }; }; k 4;", "1 2 . 2 . . 1 2 . 2 . . 4 . " },
		{ "block { repeat 2 { block { k 1; }; }; k 2; }; k 3;", "1 . . 1 . . 2 . 3 . " },
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.text);
		// Each case runs once as text and once in the binary syntax built from the same text, and
		// both must give the same log.
		for(const std::string& file: { std::string(c.text), DataFileTest::binary_from_text(c.text) })
		{
			RepeatLoader loader;
			EXPECT_EQ(load_text(loader, file), "");
			EXPECT_EQ(loader.log, c.log);
		}
	}
}
