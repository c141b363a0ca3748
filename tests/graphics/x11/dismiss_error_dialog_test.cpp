// tools/dismiss-error-dialog on a private X server whose windows come and go
// while it looks through them.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/graphics/x11/x_server_test.h"
#include "tests/io/temp_dir.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;

const std::string dismisser = (fs::path(VYN_TEST_DATA_DIR)/"../../../../tools/dismiss-error-dialog").lexically_normal();
const std::string dialog_child = std::string(VYN_TEST_BINARY_DIR)+"/error_dialog_child";

// Each program writes its "out" and "err" into a directory of its own.
struct Program: private Vyn::IO::Test::TempDir, public Vyn::Test::ChildProcess
{
	Program(const std::string& program, const std::vector<std::string>& args):
		ChildProcess(program, args, path.string(), {})
	{ }
};

/* Windows made and destroyed in small batches above a few dozen that stay:
another client lists the short-lived ones last and asks for their names
after those of all the others, by which time they are usually gone. */
void churn_windows(Vyn::Graphics::Display& display, int batches)
{
	std::vector<std::unique_ptr<Vyn::Graphics::Window>> staying;
	for(int i=0; i<40; ++i)
		staying.push_back(std::make_unique<Vyn::Graphics::Window>(display, 64, 64));
	for(int batch=0; batch<batches; ++batch)
	{
		std::vector<std::unique_ptr<Vyn::Graphics::Window>> passing;
		for(int i=0; i<5; ++i)
			passing.push_back(std::make_unique<Vyn::Graphics::Window>(display, 64, 64));
		display.tick();
	}
}

using DismissErrorDialogTest = Vyn::Test::XServerTest;

} // namespace

TEST_F(DismissErrorDialogTest, KeepsWatchingWhileWindowsVanishAndDismissesTheDialog)
{
	const std::string report = "Uncaught exception: std::out_of_range:\nx\n";
	Program watcher(dismisser, {});
	ASSERT_TRUE(watcher.running());
	// Once it has dismissed a first dialog the watcher is known to be looking.
	{
		Program failing(dialog_child, {"main"});
		ASSERT_EQ(failing.wait(std::chrono::seconds(60)), 124);
	}
	Vyn::Graphics::Display display;
	// Long enough for the watcher, looking every 0.2 s, to look many times.
	churn_windows(display, 1600);
	ASSERT_EQ(watcher.poll(), -1) << watcher.error_output();

	Program failing(dialog_child, {"main"});
	EXPECT_EQ(failing.wait(std::chrono::seconds(60)), 124);
	EXPECT_EQ(watcher.poll(), -1) << watcher.error_output();
	EXPECT_EQ(watcher.error_output(), report+report);
}
