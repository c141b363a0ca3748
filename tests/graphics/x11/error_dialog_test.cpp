// The uncaught-exception dialog, in child programs on a private X server.
#include "graphics/error_dialog.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "tests/graphics/x11/x_server_test.h"

extern char** environ;

namespace {

const std::string child_program = std::string(VYN_TEST_BINARY_DIR)+"/error_dialog_child";
const std::string console_report = "An uncaught exception occurred.\n  type:   std::out_of_range\n  what(): x\n";

// KeySyms.
constexpr unsigned long key_return = 0xff0d;
constexpr unsigned long key_escape = 0xff1b;

// The child program in a scratch directory, its standard error in a file.
class Child
{
public:
	explicit Child(const std::string& mode):
		dir(std::filesystem::temp_directory_path()/("vyn-dialog-"+std::to_string(std::random_device()())))
	{
		std::filesystem::create_directories(dir);
		const std::string err = (dir/"err").string();
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY|O_CREAT|O_TRUNC, 0644);
		const char* argv[] = {child_program.c_str(), mode.c_str(), nullptr};
		if(posix_spawn(&pid, child_program.c_str(), &actions, nullptr, const_cast<char**>(argv), environ)!=0)
			pid = -1;
		posix_spawn_file_actions_destroy(&actions);
	}

	~Child()
	{
		if(pid>0)
		{
			kill(pid, SIGKILL);
			waitpid(pid, nullptr, 0);
		}
		std::filesystem::remove_all(dir);
	}

	// The exit code, or -1 when the child is still running after the time.
	int wait(int timeout_ms)
	{
		const auto deadline = std::chrono::steady_clock::now()+std::chrono::milliseconds(timeout_ms);
		int status = 0;
		while(pid>0 && std::chrono::steady_clock::now()<deadline)
		{
			const pid_t done = waitpid(pid, &status, WNOHANG);
			if(done==pid)
			{
				pid = -1;
				return WIFEXITED(status) ? WEXITSTATUS(status) : 128+WTERMSIG(status);
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		return -1;
	}

	std::string error_output() const
	{
		std::ostringstream text;
		text << std::ifstream(dir/"err").rdbuf();
		return text.str();
	}

private:
	std::filesystem::path dir;
	pid_t pid = -1;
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
		const Vyn::Test::XWindowId box = client->wait_for_window("Uncaught exception", 20000);
		ASSERT_NE(box, 0u);
		Strings shown;
		for(Vyn::Test::XWindowId part: client->children(box))
			shown.push_back(client->name(part));
		EXPECT_EQ(shown, (Strings{"std::out_of_range:\nx", "OK"}));
		EXPECT_TRUE(client->is_viewable(box));
		EXPECT_EQ(child.wait(200), -1);

		if(std::string(c.dismissal)=="close button")
			client->send_close(box);
		else if(std::string(c.dismissal)=="OK button")
			client->click(client->children(box).back());
		else
			client->send_key(box, c.dismissal==std::string("Return") ? key_return : key_escape, true);
		EXPECT_EQ(child.wait(20000), 124);
		EXPECT_EQ(child.error_output(), "");
	}
}

TEST_F(ErrorDialogTest, WithoutADisplayTheConsoleReports)
{
	for(const char* mode: {"display-gone", "no-display-ever"})
	{
		SCOPED_TRACE(mode);
		Child child(mode);
		EXPECT_EQ(child.wait(20000), 124);
		EXPECT_EQ(child.error_output(), console_report);
	}
	unsetenv("DISPLAY");
	Vyn::Graphics::ErrorDialog dialog;
	EXPECT_FALSE(dialog.report_uncaught_exception(std::out_of_range("x")));
}
