// Starting and stopping a private Xvfb.
#include "tests/support/xvfb.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Vyn::Test {

namespace {

constexpr int start_timeout_ms = 15000;

// Reads the display number that the server writes once it is ready; empty
// when it ends or the time is up first.
std::string read_display_number(int fd)
{
	std::string number;
	for(;;)
	{
		pollfd ready = {fd, POLLIN, 0};
		if(poll(&ready, 1, start_timeout_ms)<=0)
			return std::string();
		char c;
		const ssize_t got = read(fd, &c, 1);
		if(got<0 && errno==EINTR)
			continue;
		if(got<=0)
			return std::string();
		if(c=='\n')
			return number;
		number += c;
	}
}

} // namespace

Xvfb::Xvfb(unsigned width, unsigned height, unsigned depth)
{
	int fds[2];
	if(pipe(fds)!=0)
	{
		why_not = std::string("pipe: ")+std::strerror(errno);
		return;
	}
	fcntl(fds[0], F_SETFD, FD_CLOEXEC);
	const std::string fd_text = std::to_string(fds[1]);
	const std::string screen = std::to_string(width)+"x"+std::to_string(height)+"x"+std::to_string(depth);
	const char* argv[] = {"Xvfb", "-displayfd", fd_text.c_str(), "-nolisten", "tcp", "-noreset",
		"-screen", "0", screen.c_str(), nullptr};
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addclose(&actions, fds[0]);
	posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
	pid_t child;
	const int error = posix_spawnp(&child, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
	posix_spawn_file_actions_destroy(&actions);
	close(fds[1]);
	if(error)
	{
		close(fds[0]);
		why_not = std::string("Xvfb could not be started: ")+std::strerror(error);
		return;
	}
	const std::string number = read_display_number(fds[0]);
	close(fds[0]);
	pid = child;
	if(number.empty())
	{
		why_not = "Xvfb did not start";
		stop();
		return;
	}
	name = ":"+number;
}

Xvfb::~Xvfb()
{
	stop();
}

void Xvfb::stop()
{
	if(pid<=0)
		return;
	kill(pid, SIGTERM);
	int status;
	while(waitpid(pid, &status, 0)<0 && errno==EINTR)
		;
	pid = -1;
}

void Xvfb::use() const
{
	setenv("DISPLAY", name.c_str(), 1);
}

} // namespace Vyn::Test
