// Tests of the generated usage line and help listing.
#include "core/get_opt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vyn::GetOpt;
using Vyn::usage_error;

namespace {

// The launcher's options, registered as the launcher does.
class LauncherHelpTest: public testing::Test
{
protected:
	// Usage line and listing follow registration order, with the built-in --help ahead of every
	// option.
	LauncherHelpTest()
	{
		getopt.add_option('f', "fullscreen", GetOpt::SimpleStore<std::string>(fullscreen), GetOpt::ARG_OPTIONAL)
			.set_help("Start in fullscreen mode", "SIZE");
		getopt.add_option('w', "windowed", GetOpt::SimpleStore<std::string>(windowed), GetOpt::ARG_OPTIONAL)
			.set_help("Start in windowed mode without delay", "SIZE");
		getopt.add_option('s', "seek", GetOpt::SimpleStore<float>(seek), GetOpt::ARG_REQUIRED)
			.set_help("Start at TIME seconds", "TIME");
		getopt.add_option(0, "record-frames", GetOpt::SimpleStore<std::string>(record), GetOpt::ARG_REQUIRED)
			.set_help("Record raw frame data to FILE", "FILE");
		getopt.add_option(0, "no-music", GetOpt::SimpleStore<bool>(no_music), GetOpt::ARG_NONE)
			.set_help("Disable music playback");
		getopt.add_option(0, "fps", GetOpt::SimpleStore<float>(fps), GetOpt::ARG_REQUIRED)
			.set_help("Run at NUM fps", "NUM");
		getopt.add_option(0, "no-vsync", GetOpt::SimpleStore<bool>(no_vsync), GetOpt::ARG_NONE)
			.set_help("Disable vertical sync");
	}

	// Prepends "prog" as argv[0], returns the usage_error thrown, and fails the test if none is
	// thrown.
	usage_error parse_error(std::vector<const char *> words)
	{
		words.insert(words.begin(), "prog");
		try
		{
			getopt(words.size(), words.data());
		}
		catch(const usage_error& error)
		{
			return error;
		}
		ADD_FAILURE() << "no usage_error";
		// Placeholder value only; the test has already been failed.
		return usage_error("", "");
	}

	GetOpt getopt;
	std::string fullscreen, windowed, record;
	float seek = 0, fps = 0;
	bool no_music = false, no_vsync = false;
};

// An optional value shows as [=SIZE], a required one as =TIME, and a letter is joined as
// -f|--name.
const std::string LAUNCHER_USAGE = "prog [--help] [-f|--fullscreen[=SIZE]] [-w|--windowed[=SIZE]] [-s|--seek=TIME] "
								   "[--record-frames=FILE] [--no-music] [--fps=NUM] [--no-vsync]";

// Descriptions start two spaces after the longest option text: "--record-frames=FILE" is 20
// characters, so after the 2-space indent and 4-character letter slot the column is 2+4+20+2 = 28.
const std::string LAUNCHER_LISTING = "Options:\n"
									 "      --help                Displays this help\n"
									 "  -f, --fullscreen[=SIZE]   Start in fullscreen mode\n"
									 "  -w, --windowed[=SIZE]     Start in windowed mode without delay\n"
									 "  -s, --seek=TIME           Start at TIME seconds\n"
									 "      --record-frames=FILE  Record raw frame data to FILE\n"
									 "      --no-music            Disable music playback\n"
									 "      --fps=NUM             Run at NUM fps\n"
									 "      --no-vsync            Disable vertical sync\n";

TEST_F(LauncherHelpTest, UsageLineAndListing)
{
	EXPECT_EQ(LAUNCHER_USAGE, getopt.usage("prog", false));
	// Passing true collapses every option into "[options]".
	EXPECT_EQ("prog [options]", getopt.usage("prog", true));
	EXPECT_EQ(LAUNCHER_LISTING, getopt.generate_help());
}

TEST_F(LauncherHelpTest, HelpRequestAndUsageError)
{
	// A value on an ARG_NONE option is rejected, and the help is "Usage: " plus the full line.
	usage_error error = parse_error({"--no-vsync=1"});
	EXPECT_STREQ("--no-vsync takes no argument", error.what());
	EXPECT_EQ("Usage: " + LAUNCHER_USAGE, error.get_help());

	// -s1 is processed first; --help stops the parse before --bogus is reached, and its help gives
	// the short usage followed by the listing.
	usage_error help = parse_error({"-s1", "--help", "--bogus"});
	EXPECT_STREQ("Help for prog:", help.what());
	EXPECT_EQ("\nUsage:\n  prog [options]\n\n" + LAUNCHER_LISTING, help.get_help());
}

// Registering the same letter and name again drops the old entry and appends the new one at the
// end of both outputs.
TEST_F(LauncherHelpTest, ReRegisteredOptionMovesToTheEnd)
{
	getopt.add_option('s', "seek", GetOpt::SimpleStore<float>(seek), GetOpt::ARG_REQUIRED).set_help("Seek", "T");
	EXPECT_EQ("prog [--help] [-f|--fullscreen[=SIZE]] [-w|--windowed[=SIZE]] [--record-frames=FILE] [--no-music] "
			  "[--fps=NUM] [--no-vsync] [-s|--seek=T]",
		getopt.usage("prog", false));
	EXPECT_TRUE(getopt.generate_help().ends_with("      --no-vsync            Disable vertical sync\n"
												 "  -s, --seek=T              Seek\n"));
}

// With no letters anywhere the letter slot disappears. A multi-line help text is printed as given,
// an option without help gets an empty description, and an ARG_OPTIONAL option with no value name
// shows "ARG".
TEST(GetOptHelp, WithoutLettersNothingIsIndented)
{
	GetOpt getopt;
	bool flag = false;
	getopt.add_option(0, "verbose", GetOpt::SimpleStore<bool>(flag), GetOpt::ARG_NONE).set_help("Talk\nmore");
	getopt.add_option(0, "x", GetOpt::SimpleStore<bool>(flag), GetOpt::ARG_OPTIONAL);
	EXPECT_EQ("Options:\n"
			  "  --help     Displays this help\n"
			  "  --verbose  Talk\nmore\n"
			  "  --x[=ARG]  \n",
		getopt.generate_help());
}

// Positional arguments appear after the options: list ones with "...", and optional ones in
// brackets.
TEST(GetOptHelp, ArgumentsInUsageAndListing)
{
	struct ListStore: GetOpt::Store
	{
		std::unique_ptr<GetOpt::Store> clone() const override { return std::make_unique<ListStore>(); }
		bool is_list() const override { return true; }
		void set() override { }
		void store(const std::string &) override { }
	};

	std::string file;
	struct Case
	{
		GetOpt::ArgType type;
		bool list;
		const char* usage;
	};
	const Case cases[] = {
		{GetOpt::ARG_REQUIRED, false, "prog [options] <FILE>"},
		{GetOpt::ARG_OPTIONAL, false, "prog [options] [<FILE>]"},
		{GetOpt::ARG_REQUIRED, true, "prog [options] <FILE> ..."},
		{GetOpt::ARG_OPTIONAL, true, "prog [options] [<FILE> ...]"},
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.usage);
		GetOpt getopt;
		if(c.list)
			getopt.add_argument("FILE", ListStore(), c.type);
		else
			getopt.add_argument("FILE", GetOpt::SimpleStore<std::string>(file), c.type).set_help("Input");
		EXPECT_EQ(c.usage, getopt.usage("prog", true));
		// replace(5, 9, ...) swaps the 9-character "[options]" after "prog " for "[--help]", the
		// only option present.
		EXPECT_EQ(std::string(c.usage).replace(5, 9, "[--help]"), getopt.usage("prog", false));
	}

	GetOpt getopt;
	// A long argument name widens the column, and arguments are listed in their own section after
	// a blank line.
	getopt.add_argument("A-VERY-LONG-NAME", GetOpt::SimpleStore<std::string>(file), GetOpt::ARG_REQUIRED)
		.set_help("Input");
	EXPECT_EQ("Options:\n"
			  "  --help              Displays this help\n"
			  "\n"
			  "Arguments:\n"
			  "  <A-VERY-LONG-NAME>  Input\n",
		getopt.generate_help());
}

} // namespace
