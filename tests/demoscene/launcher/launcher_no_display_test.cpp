// The launcher's command line on a machine without a display: the child
// program (launcher_child.cpp) runs with DISPLAY unset.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/io/temp_dir.h"
#include "tests/support/child_process.h"

namespace {

// The child built beside the tests. The help's first line names this path, so that expectation is
// built from it.
const std::string program = std::string(VYN_TEST_BINARY_DIR)+"/launcher_child";
// Far above a run's 0.1 s on an unloaded machine; a case's runs together stay
// well below the folder's TIMEOUT (tests/CMakeLists.txt).
constexpr auto run_limit = std::chrono::seconds(20);

// The child's exit code as wait reports it, and everything it wrote on standard error.
struct Outcome
{
	int code = -1;
	std::string err;
};

// env -u DISPLAY removes DISPLAY before starting the program, so the launcher finds no display.
// The scratch directory is the working directory. The case's words follow the program name.
Outcome run_without_display(const std::vector<std::string>& args)
{
	Vyn::IO::Test::TempDir dir;
	std::vector<std::string> command = { "-u", "DISPLAY", program };
	command.insert(command.end(), args.begin(), args.end());
	Vyn::Test::ChildProcess child("/usr/bin/env", command, dir.path.string(), {});
	Outcome outcome;
	outcome.code = child.wait(run_limit);
	outcome.err = child.error_output();
	return outcome;
}

// Text up to the first newline. With none, find gives npos and substr returns the whole text.
std::string first_line(const std::string& text)
{
	return text.substr(0, text.find('\n'));
}

} // namespace

// Help and both usage errors end with code 1 even with no display, and the first line of standard
// error is the usage error's message alone.
TEST(LauncherWithoutDisplayTest, HelpAndUsageErrorsEndWith1)
{
	const struct
	{
		std::vector<std::string> args;
		std::string first_line;
	} cases[] = {
		{ { "--help" }, "Help for "+program+":" },
		{ { "-f", "-w" }, "--fullscreen and --windowed are exclusive" },
		{ { "--fps", "-1" }, "Invalid argument for --fps (out of range)" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.args.front());
		const Outcome outcome = run_without_display(c.args);
		EXPECT_EQ(outcome.code, 1) << outcome.err;
		EXPECT_EQ(first_line(outcome.err), c.first_line);
	}
}

// A size with an upper-case X fails in parse_size with std::invalid_argument rather than a usage
// error. A windowed start fails opening the display. Both reach the launcher as uncaught
// exceptions: exit code 124, a fixed first line, and the exception's own text somewhere after it.
TEST(LauncherWithoutDisplayTest, OtherErrorsGoToTheConsoleAndEndWith124)
{
	const struct
	{
		std::vector<std::string> args;
		std::string report;
	} cases[] = {
		{ { "--windowed=800X600" }, "Options::parse_size" },
		{ { "-w" }, "Couldn't open display" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.args.front());
		const Outcome outcome = run_without_display(c.args);
		EXPECT_EQ(outcome.code, 124) << outcome.err;
		EXPECT_EQ(first_line(outcome.err), "An uncaught exception occurred.");
		EXPECT_NE(outcome.err.find(c.report), std::string::npos) << outcome.err;
	}
}
