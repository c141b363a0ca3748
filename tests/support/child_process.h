// A program that a test starts and watches: its exit code is polled, and it
// is killed when the test is done with it.
#pragma once

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Vyn::Test {

class ChildProcess
{
public:
	/* Starts the program with the arguments in the directory, its standard
	output and error going to the files "out" and "err" there (or its output
	to the descriptor out_fd), and these variables added to the environment.
	running() is false when it could not be started. */
	ChildProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& dir,
		const std::vector<std::string>& variables, int out_fd = -1):
		dir(dir)
	{
		std::vector<std::string> args = {program};
		args.insert(args.end(), arguments.begin(), arguments.end());
		std::vector<std::string> env = variables;
		for(char** v = environ; *v; ++v)
			env.push_back(*v);

		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
		if(out_fd>=0)
			posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
		else
			posix_spawn_file_actions_addopen(&actions, 1, "out", O_WRONLY|O_CREAT|O_TRUNC, 0644);
		posix_spawn_file_actions_addopen(&actions, 2, "err", O_WRONLY|O_CREAT|O_TRUNC, 0644);
		const std::vector<char*> argv = pointers(args);
		const std::vector<char*> envp = pointers(env);
		if(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data())!=0)
			pid = -1;
		posix_spawn_file_actions_destroy(&actions);
	}

	~ChildProcess()
	{
		if(pid>0)
		{
			kill(pid, SIGKILL);
			waitpid(pid, nullptr, 0);
		}
	}

	ChildProcess(const ChildProcess&) = delete;
	ChildProcess& operator=(const ChildProcess&) = delete;

	bool running() const { return pid>0; }

	// The exit code, 128 + the signal for a killed program, or -1 while it runs.
	int poll()
	{
		int status = 0;
		if(pid<=0 || waitpid(pid, &status, WNOHANG)!=pid)
			return -1;
		pid = -1;
		return WIFEXITED(status) ? WEXITSTATUS(status) : 128+WTERMSIG(status);
	}

	// The exit code as poll() gives it, or -1 while it still runs after the time.
	int wait(std::chrono::milliseconds timeout)
	{
		const auto deadline = std::chrono::steady_clock::now()+timeout;
		int code = poll();
		while(code<0 && running() && std::chrono::steady_clock::now()<deadline)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
			code = poll();
		}
		return code;
	}

	// What it has written to its standard error so far.
	std::string error_output() const
	{
		std::ostringstream text;
		text << std::ifstream(dir+"/err").rdbuf();
		return text.str();
	}

private:
	static std::vector<char*> pointers(std::vector<std::string>& strings)
	{
		std::vector<char*> result;
		for(std::string& s: strings)
			result.push_back(s.data());
		result.push_back(nullptr);
		return result;
	}

	std::string dir;
	pid_t pid = -1;
};

} // namespace Vyn::Test
