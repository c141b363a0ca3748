// Tests of the standard stream consoles, in this process and in a child with redirected streams.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include "core/system_error.h"
#include "io/console.h"
#include "io/file.h"
#include "io/print.h"
#include "temp_dir.h"

using namespace Vyn::IO;
using Vyn::IO::Test::TempDir;

TEST(Console, ThreeConsolesWithTheirDirections)
{
	// Indexes 0, 1 and 2 give the input, output and error consoles. Only the input console waits
	// for input events, and index 3 throws.
	EXPECT_EQ(&Console::instance(0), &console_input);
	EXPECT_EQ(&Console::instance(1), &console_output);
	EXPECT_EQ(&Console::instance(2), &console_error);
	EXPECT_EQ(console_input.get_mode(), MODE_READ);
	EXPECT_EQ(console_output.get_mode(), MODE_WRITE);
	EXPECT_EQ(console_error.get_mode(), MODE_WRITE);
	EXPECT_EQ(console_input.get_events(), EVENT_INPUT);
	EXPECT_EQ(console_output.get_events(), EVENT_NONE);
	try
	{
		Console::instance(3);
		FAIL();
	}
	catch(const std::invalid_argument& e)
	{
		EXPECT_STREQ(e.what(), "Console::instance");
	}
}

TEST(Console, TransfersAgainstTheDirectionAreRefused)
{
	char byte;
	unsigned rows, columns;
	// Each action needs a direction the console does not have, and the message names the direction
	// that was needed. get_size needs write and set_line_buffer needs read.
	const std::pair<std::function<void()>, const char*> cases[] = {
		{ [&] { console_error.get_handle(MODE_READ); }, "read" },
		{ [&] { console_output.read(&byte, 1); }, "read" },
		{ [&] { console_input.write("x", 1); }, "write" },
		{ [&] { console_input.get_size(rows, columns); }, "write" },
		{ [&] { console_output.set_line_buffer(true); }, "read" } };
	for(const auto& [action, text]: cases)
	{
		try
		{
			action();
			ADD_FAILURE() << text;
		}
		catch(const invalid_access& e)
		{
			EXPECT_STREQ(e.what(), text);
		}
	}
	// The error console still gives an event handle and a handle for writing.
	EXPECT_TRUE(console_error.get_event_handle());
	EXPECT_TRUE(console_error.get_handle(MODE_WRITE));
}

// Run by the test below as a child process with its standard streams redirected to files.
TEST(ConsoleChild, DISABLED_RedirectedStreams)
{
	std::string line;
	std::string first, second;
	// Reads the two lines of the redirected input. The end must then show the same way through
	// getline, read, eof() and get.
	ASSERT_TRUE(console_input.getline(first));
	ASSERT_TRUE(console_input.getline(second));
	EXPECT_FALSE(console_input.getline(line));
	char byte;
	EXPECT_EQ(console_input.read(&byte, 1), 0u);
	EXPECT_TRUE(console_input.eof());
	EXPECT_EQ(console_input.get(), -1);

	// The C library's stdout buffer is emptied before the console writes to the same output file.
	std::fflush(stdout);
	print(console_output, "to output\n");
	print(console_error, "%s|%s\n", first, second);

	// set_local_echo is expected to pass on a file, while the two calls below fail with system
	// errors. Their texts go to the error file for the parent to compare.
	console_input.set_local_echo(false);
	unsigned rows, columns;
	const std::function<void()> failing[] = {
		[] { console_input.set_line_buffer(false); },
		[&] { console_output.get_size(rows, columns); } };
	for(const auto& action: failing)
	{
		try
		{
			action();
		}
		catch(const Vyn::system_error& e)
		{
			print(console_error, "%s\n", e.what());
		}
	}

	// After the error console is redirected, writes through C stderr land in the target file,
	// while print on the console object still reaches the original error file.
	File target(std::getenv("VYN_REDIRECT_TARGET"), MODE_WRITE);
	console_error.redirect(target);
	std::fputs("via stderr\n", stderr);
	print(console_error, "still the console\n");
}

TEST(Console, ChildWithRedirectedStandardStreams)
{
	TempDir dir;
	std::string in = dir.make("in", "hello\nworld");
	// The child is this test binary, found through /proc/self/exe, with only the disabled child
	// test run. The target name travels in an environment variable, and all three standard streams
	// are redirected to files in the temporary directory.
	std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
	std::string command = "VYN_REDIRECT_TARGET='"+dir.file("redirected")+"' '"+self+"'"
		" --gtest_also_run_disabled_tests --gtest_filter=ConsoleChild.DISABLED_RedirectedStreams"
		" <'"+in+"' >'"+dir.file("out")+"' 2>'"+dir.file("err")+"'";
	ASSERT_EQ(std::system(command.c_str()), 0) << dir.contents("out");

	// Expected in order: both input lines, the two system error texts, and the console's own line
	// written after the redirect.
	EXPECT_EQ(dir.contents("err"),
		"hello|world\n"
		"GetConsoleMode: Inappropriate ioctl for device\n"
		"GetConsoleScreenBufferInfo: Inappropriate ioctl for device\n"
		"still the console\n");
	EXPECT_EQ(dir.contents("redirected"), "via stderr\n");
	EXPECT_NE(dir.contents("out").find("to output\n"), std::string::npos);
}
