// Tests of the command-line parser: values, clusters, usage errors and positional arguments.
#include "core/get_opt.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Vyn::GetOpt;
using Vyn::usage_error;

namespace {

// --no-music has no help text and is listed without a value, while --fps shows NUM because
// set_help gave one.
const char* const FULL_USAGE = "Usage: prog [--help] [-f|--fullscreen[=SIZE]] [-s|--seek=TIME] [--no-music] [--fps=NUM]"
							   " [-q|--quiet]";

// Accepts any number of words; none exists in the engine, so the tests bring their own.
class ListStore: public GetOpt::Store
{
public:
	explicit ListStore(std::vector<std::string>& v): values(v) { }
	// The clone refers to the same vector, so the copy GetOpt keeps still appends to the test's
	// vector.
	std::unique_ptr<GetOpt::Store> clone() const override { return std::make_unique<ListStore>(values); }
	bool is_list() const override { return true; }
	void set() override { }
	void store(const std::string& value) override { values.push_back(value); }

private:
	// The referred vector must outlive this store and every clone of it.
	std::vector<std::string>& values;
};

class GetOptTest: public testing::Test
{
protected:
	// Only --seek has a seen-count bound, to seek_count.
	GetOptTest()
	{
		getopt.add_option('f', "fullscreen", GetOpt::SimpleStore<std::string>(fullscreen), GetOpt::ARG_OPTIONAL)
			.set_help("Start in fullscreen mode", "SIZE");
		getopt.add_option('s', "seek", GetOpt::SimpleStore<float>(seek), GetOpt::ARG_REQUIRED)
			.set_help("Start at TIME seconds", "TIME")
			.bind_seen_count(seek_count);
		getopt.add_option(0, "no-music", GetOpt::SimpleStore<bool>(no_music), GetOpt::ARG_NONE);
		getopt.add_option(0, "fps", GetOpt::SimpleStore<float>(fps), GetOpt::ARG_REQUIRED).set_help("", "NUM");
		getopt.add_option('q', "quiet", GetOpt::SimpleStore<bool>(quiet), GetOpt::ARG_NONE);
	}

	// Prepends "prog" as argv[0].
	void parse(std::vector<const char *> words)
	{
		words.insert(words.begin(), "prog");
		getopt(words.size(), words.data());
	}

	usage_error parse_error(const std::vector<const char *>& words)
	{
		try
		{
			parse(words);
		}
		catch(const usage_error& error)
		{
			return error;
		}
		ADD_FAILURE() << "no usage_error";
		return usage_error("", "");
	}

	GetOpt getopt;
	std::string fullscreen = "unchanged";
	float seek = 0;
	unsigned seek_count = 0;
	bool no_music = false;
	float fps = 0;
	bool quiet = false;
};

TEST_F(GetOptTest, StoresValuesInTheirForms)
{
	struct Case
	{
		std::vector<const char *> words;
		std::string fullscreen;
		float seek;
	};
	// A required value takes the next word even if it starts with '-'. An optional one is taken
	// only from the same word, and -f alone leaves the string unchanged. The short form keeps a
	// leading '=', and an optional-value letter takes the rest of its cluster, so -fs10 stores
	// "s10". A lone "-" and an empty word are not options, and surplus words are accepted when no
	// arguments are registered.
	const Case cases[] = {
		{{"-s", "-5"}, "unchanged", -5},
		{{"-s10"}, "unchanged", 10},
		{{"--seek=2.5"}, "unchanged", 2.5},
		{{"--seek", "-2.5"}, "unchanged", -2.5},
		{{"-f"}, "unchanged", 0},
		{{"-f1280x720"}, "1280x720", 0},
		{{"-f=1280x720"}, "=1280x720", 0},
		{{"--fullscreen=1280x720"}, "1280x720", 0},
		{{"--fullscreen="}, "", 0},
		{{"-f", "1280x720"}, "unchanged", 0},
		{{"-fs10"}, "s10", 0},
		{{"-", ""}, "unchanged", 0},
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(testing::PrintToString(c.words));
		// Reset each case because all cases share one fixture.
		fullscreen = "unchanged";
		seek = 0;
		GetOptTest::parse(c.words);
		EXPECT_EQ(c.fullscreen, fullscreen);
		EXPECT_EQ(c.seek, seek);
	}
}

TEST_F(GetOptTest, ClusterProcessesLettersInTurn)
{
	// Letters in a cluster are processed in turn; -s, as the last letter, takes the next word.
	parse({"-qs", "7"});
	EXPECT_TRUE(quiet);
	EXPECT_EQ(7, seek);

	// -s not at the end takes the rest of the cluster, "q", as its value, which fails to convert.
	EXPECT_STREQ("Invalid argument for --seek (conversion of 'q' to floating-point)", parse_error({"-sq"}).what());
}

TEST_F(GetOptTest, UsageErrorsCarryTheFullUsageLine)
{
	// Each failure carries the full usage line as help. -qs at the end of the words still needs a
	// value, and even an empty "=" counts as a value for --no-music. "--=5" names the empty option
	// "--", and --bogus fails before the later --help is reached.
	const std::pair<std::vector<const char *>, const char *> cases[] = {
		{{"-s"}, "-s requires an argument"},
		{{"-qs"}, "-s requires an argument"},
		{{"--seek"}, "--seek requires an argument"},
		{{"--no-music=yes"}, "--no-music takes no argument"},
		{{"--no-music="}, "--no-music takes no argument"},
		{{"--fps=abc"}, "Invalid argument for --fps (conversion of 'abc' to floating-point)"},
		{{"-s", "1e"}, "Invalid argument for --seek (conversion of '' to integer)"},
		{{"--bogus"}, "Unknown option --bogus"},
		{{"--=5"}, "Unknown option --"},
		{{"-x"}, "Unknown option -x"},
		{{"-qx"}, "Unknown option -x"},
		{{"--bogus", "--help"}, "Unknown option --bogus"},
	};
	for(const auto &[words, message]: cases)
	{
		SCOPED_TRACE(message);
		usage_error error = parse_error(words);
		EXPECT_STREQ(message, error.what());
		EXPECT_EQ(FULL_USAGE, error.get_help());
	}
}

// Processing stops at --help, so nothing after it is checked or stored.
TEST_F(GetOptTest, HelpOutranksALaterError)
{
	try
	{
		parse({"--help", "--bogus", "-s", "3"});
		FAIL() << "no usage_error";
	}
	catch(const usage_error& error)
	{
		EXPECT_STREQ("Help for prog:", error.what());
		EXPECT_EQ(0, seek) << "words after the error are left unprocessed";
	}
}

// Processing stops at the first error; values stored before it stay, and later words are not
// processed.
TEST_F(GetOptTest, ValuesBeforeAFailureStayStored)
{
	parse_error({"-s", "3", "--bogus", "--fps", "5"});
	EXPECT_EQ(3, seek);
	EXPECT_EQ(0, fps);
}

// Each occurrence raises the count, seen through both the bound variable and get_seen_count, and
// the last value wins: "-s1 --seek 2" gives 2 and a count of 2.
TEST_F(GetOptTest, RepeatedOptionCountsAndKeepsItsLastValue)
{
	parse({"-s1", "--seek", "2"});
	EXPECT_EQ(2, seek);
	EXPECT_EQ(2u, seek_count);
	EXPECT_EQ(2u, getopt.get_option("seek").get_seen_count());
	EXPECT_EQ(0u, getopt.get_option('q').get_seen_count());
}

// The count rises before the value is converted, so a rejected value still counts.
TEST_F(GetOptTest, CountRisesEvenWhenTheValueIsRejected)
{
	parse_error({"-sx"});
	EXPECT_EQ(1u, seek_count);
}

// Lookup failures throw usage_error with empty help, by name, by letter and for an empty name.
TEST_F(GetOptTest, DirectLookupFailsWithoutHelpText)
{
	// The unary + turns both lambdas into plain function pointers so they share one type in the
	// list.
	for(auto lookup: {+[](GetOpt& g) { g.get_option("none"); }, +[](GetOpt& g) { g.get_option('z'); }})
	{
		try
		{
			lookup(getopt);
			ADD_FAILURE() << "no usage_error";
		}
		catch(const usage_error& error)
		{
			EXPECT_EQ("", error.get_help());
		}
	}
	EXPECT_THROW(getopt.get_option(""), usage_error);
}

// The new option takes letter s from --seek and name quiet from -q, so both old entries go. --seek
// and -q become unknown, and -s now stores text while seek stays 0.
TEST_F(GetOptTest, ReRegisteringReplacesByLetterOrName)
{
	std::string quiet_text;
	getopt.add_option('s', "quiet", GetOpt::SimpleStore<std::string>(quiet_text), GetOpt::ARG_REQUIRED);
	EXPECT_STREQ("Unknown option --seek", parse_error({"--seek=1"}).what());
	EXPECT_STREQ("Unknown option -q", parse_error({"-q"}).what());

	parse({"-s", "loud"});
	EXPECT_EQ("loud", quiet_text);
	EXPECT_EQ(0, seek);
}

// An option named help replaces the built-in, so --help=topic is stored instead of ending the
// parse with help.
TEST_F(GetOptTest, ReplacingHelpDisablesTheHelpRequest)
{
	std::string help;
	getopt.add_option(0, "help", GetOpt::SimpleStore<std::string>(help), GetOpt::ARG_OPTIONAL);
	parse({"--help=topic"});
	EXPECT_EQ("topic", help);
}

// Rejected are an empty name, a list store on an ARG_OPTIONAL option and an ARG_NONE argument; a
// list store on an ARG_REQUIRED option is accepted. The exception's message is the function name.
TEST_F(GetOptTest, RegistrationMisuse)
{
	std::string text;
	std::vector<std::string> list;
	GetOpt::SimpleStore<std::string> store(text);
	EXPECT_THROW(getopt.add_option('e', "", store, GetOpt::ARG_NONE), std::invalid_argument);
	EXPECT_THROW(getopt.add_option(0, "list", ListStore(list), GetOpt::ARG_OPTIONAL), std::invalid_argument);
	getopt.add_option(0, "list", ListStore(list), GetOpt::ARG_REQUIRED);
	EXPECT_THROW(getopt.add_argument("A", store, GetOpt::ARG_NONE), std::invalid_argument);

	try
	{
		getopt.add_option('e', "", store, GetOpt::ARG_NONE);
	}
	catch(const std::invalid_argument& error)
	{
		EXPECT_STREQ("GetOpt::add_option", error.what());
	}
}

// Per these cases, only optional single arguments may follow an optional one. A second list is
// refused, nothing may follow an optional list, and an optional list may follow a required single
// one.
TEST(GetOptArguments, OrderRulesForOptionalAndListArguments)
{
	std::string text;
	std::vector<std::string> list;
	GetOpt::SimpleStore<std::string> single(text);
	ListStore many(list);
	struct Case
	{
		const GetOpt::Store* first;
		GetOpt::ArgType first_type;
		const GetOpt::Store* second;
		GetOpt::ArgType second_type;
		bool allowed;
	};
	const Case cases[] = {
		{&single, GetOpt::ARG_OPTIONAL, &single, GetOpt::ARG_OPTIONAL, true},
		{&single, GetOpt::ARG_OPTIONAL, &single, GetOpt::ARG_REQUIRED, false},
		{&single, GetOpt::ARG_OPTIONAL, &many, GetOpt::ARG_OPTIONAL, false},
		{&many, GetOpt::ARG_REQUIRED, &single, GetOpt::ARG_REQUIRED, true},
		{&many, GetOpt::ARG_OPTIONAL, &single, GetOpt::ARG_OPTIONAL, false},
		{&many, GetOpt::ARG_REQUIRED, &many, GetOpt::ARG_REQUIRED, false},
		{&single, GetOpt::ARG_REQUIRED, &many, GetOpt::ARG_OPTIONAL, true},
	};
	for(const Case& c: cases)
	{
		// The case index, from pointer difference, labels each failure.
		SCOPED_TRACE(&c - cases);
		GetOpt getopt;
		getopt.add_argument("A", *c.first, c.first_type);
		if(c.allowed)
			EXPECT_NO_THROW(getopt.add_argument("B", *c.second, c.second_type));
		else
			EXPECT_THROW(getopt.add_argument("B", *c.second, c.second_type), std::invalid_argument);
	}
}

class GetOptArgumentsTest: public testing::Test
{
protected:
	std::string parse(std::vector<const char *> words)
	{
		words.insert(words.begin(), "prog");
		try
		{
			getopt(words.size(), words.data());
		}
		catch(const usage_error& error)
		{
			return error.what();
		}
		return "ok";
	}

	GetOpt getopt;
	bool flag = false;
	std::vector<std::string> sources;
	std::string target = "none";
	float scale = 0;
};

// The list leaves one word for TARGET. Options between words are still processed, and after "--"
// the word "-c" is taken as a plain word.
TEST_F(GetOptArgumentsTest, ListLeavesOneWordForEachLaterArgument)
{
	getopt.add_option('x', "flag", GetOpt::SimpleStore<bool>(flag), GetOpt::ARG_NONE);
	getopt.add_argument("SOURCE", ListStore(sources), GetOpt::ARG_REQUIRED);
	getopt.add_argument("TARGET", GetOpt::SimpleStore<std::string>(target), GetOpt::ARG_REQUIRED);

	EXPECT_EQ("ok", parse({"a", "-x", "b", "--", "-c", "d"}));
	EXPECT_EQ((std::vector<std::string>{"a", "b", "-c"}), sources);
	EXPECT_EQ("d", target);
	EXPECT_TRUE(flag);
}

TEST_F(GetOptArgumentsTest, MissingAndRejectedWords)
{
	getopt.add_argument("SOURCE", ListStore(sources), GetOpt::ARG_REQUIRED);
	getopt.add_argument("TARGET", GetOpt::SimpleStore<std::string>(target), GetOpt::ARG_REQUIRED);
	// Later arguments are filled first: with no words TARGET is reported, and a single word goes
	// to TARGET, leaving SOURCE missing.
	EXPECT_EQ("TARGET is required", parse({}));
	EXPECT_EQ("SOURCE is required", parse({"only"}));

	GetOpt numbers;
	numbers.add_argument("SCALE", GetOpt::SimpleStore<float>(scale), GetOpt::ARG_OPTIONAL);
	const char* words[] = {"prog", "big"};
	try
	{
		numbers(2, words);
		FAIL() << "no usage_error";
	}
	catch(const usage_error& error)
	{
		// A conversion failure names the argument, and the usage line brackets the optional
		// argument.
		EXPECT_STREQ("Invalid SCALE (conversion of 'big' to floating-point)", error.what());
		EXPECT_EQ("Usage: prog [--help] [<SCALE>]", error.get_help());
	}
}

TEST_F(GetOptArgumentsTest, OptionalArgumentsAndSurplusWords)
{
	getopt.add_argument("TARGET", GetOpt::SimpleStore<std::string>(target), GetOpt::ARG_OPTIONAL);
	EXPECT_EQ("ok", parse({}));
	EXPECT_EQ("none", target);
	// An empty word is a value, and the surplus word raises no error.
	EXPECT_EQ("ok", parse({"", "extra"}));
	EXPECT_EQ("", target);
}

TEST_F(GetOptArgumentsTest, HelpOutranksAMissingArgument)
{
	getopt.add_argument("TARGET", GetOpt::SimpleStore<std::string>(target), GetOpt::ARG_REQUIRED);
	// --help wins even though the required TARGET is missing.
	EXPECT_EQ("Help for prog:", parse({"--help"}));
}

} // namespace
