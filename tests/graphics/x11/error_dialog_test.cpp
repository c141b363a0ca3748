// The uncaught-exception dialog, in child programs on a private X server.
#include "graphics/error_dialog.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/graphics/x11/x_server_test.h"
#include "tests/support/child_process.h"

namespace {

const std::string child_program = std::string(VYN_TEST_BINARY_DIR)+"/error_dialog_child";
const std::string console_report = "An uncaught exception occurred.\n  type:   std::out_of_range\n  what(): x\n";

// KeySyms.
constexpr unsigned long key_return = 0xff0d;
constexpr unsigned long key_escape = 0xff1b;

// A scratch directory, removed with its files at the end.
struct ScratchDir
{
	// A random number in the name keeps tests from sharing a directory; create_directories does
	// not fail if it already exists.
	ScratchDir():
		path(std::filesystem::temp_directory_path()/("vyn-dialog-"+std::to_string(std::random_device()())))
	{
		std::filesystem::create_directories(path);
	}

	~ScratchDir() { std::filesystem::remove_all(path); }

	const std::filesystem::path path;
};

// The child program in a scratch directory, which outlives it.
struct Child: private ScratchDir, public Vyn::Test::ChildProcess
{
	// ScratchDir is the first base, so path is set before ChildProcess gets it, and the directory
	// is removed only after the ChildProcess part is destroyed.
	explicit Child(const std::string& mode):
		ChildProcess(child_program, {mode}, path.string(), {})
	{ }
};

using ErrorDialogTest = Vyn::Test::XServerTest;
using Strings = std::vector<std::string>;

} // namespace

TEST_F(ErrorDialogTest, ShowsTheExceptionUntilDismissed)
{
	const struct
	{
		const char* mode;
		const char* dismissal;
	} cases[] = {
		{"main", "Return"},
		{"constructor", "Escape"},
		{"main", "close button"},
		{"constructor", "OK button"},
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(std::string(c.mode)+", "+c.dismissal);
		Child child(c.mode);
		// A result of 0 means no window with this title appeared in time.
		const Vyn::Test::XWindowId box = client->wait_for_window("Uncaught exception", 20000);
		ASSERT_NE(box, 0u);
		Strings shown;
		for(Vyn::Test::XWindowId part: client->children(box))
			shown.push_back(client->name(part));
		// The dialog's children in order: the text, made of type, colon, newline and what(), then
		// the OK button, which the OK-button case clicks as the last child.
		EXPECT_EQ(shown, (Strings{"std::out_of_range:\nx", "OK"}));
		EXPECT_TRUE(client->is_viewable(box));
		// -1 from a short wait means the child is still running: the dialog keeps it from exiting
		// until dismissed.
		EXPECT_EQ(child.wait(std::chrono::milliseconds(200)), -1);

		if(std::string(c.dismissal)=="close button")
			client->send_close(box);
		else if(std::string(c.dismissal)=="OK button")
			client->click(client->children(box).back());
		else
			client->send_key(box, c.dismissal==std::string("Return") ? key_return : key_escape, true);
		// Each of the four dismissals lets the child exit with 124, and a shown dialog means
		// nothing goes to the error output.
		EXPECT_EQ(child.wait(std::chrono::seconds(20)), 124);
		EXPECT_EQ(child.error_output(), "");
	}
}

TEST_F(ErrorDialogTest, WithoutADisplayTheConsoleReports)
{
	// display-gone drops DISPLAY after making a display, no-display-ever never makes one; both
	// fall back to the console text.
	for(const char* mode: {"display-gone", "no-display-ever"})
	{
		SCOPED_TRACE(mode);
		Child child(mode);
		EXPECT_EQ(child.wait(std::chrono::seconds(20)), 124);
		EXPECT_EQ(child.error_output(), console_report);
	}
	// In this process too, with no DISPLAY report_uncaught_exception returns false instead of
	// showing a dialog.
	unsetenv("DISPLAY");
	Vyn::Graphics::ErrorDialog dialog;
	EXPECT_FALSE(dialog.report_uncaught_exception(std::out_of_range("x")));
}
