// Starting and stopping a private Xvfb.
#include "tests/support/xvfb.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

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

// In the child: the server ends with the test, keeps none of the test's
// descriptors (ctest waits for its output pipes to close) and reports its
// display on fd. Returns only when Xvfb cannot be run.
void exec_server(int fd, const std::string& screen)
{
	prctl(PR_SET_PDEATHSIG, SIGTERM);
	const int null = open("/dev/null", O_RDWR);
	dup2(null, 0);
	dup2(null, 1);
	dup2(null, 2);
	const int report_fd = 3;
	dup2(fd, report_fd);
	close_range(report_fd+1, ~0u, 0);
	execlp("Xvfb", "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-noreset", "-screen", "0", screen.c_str(),
		static_cast<char*>(nullptr));
}

} // namespace

Xvfb::Xvfb(unsigned width, unsigned height, unsigned depth)
{
	int fds[2];
	if(pipe2(fds, O_CLOEXEC)!=0)
	{
		why_not = std::string("pipe: ")+std::strerror(errno);
		return;
	}
	const std::string screen = std::to_string(width)+"x"+std::to_string(height)+"x"+std::to_string(depth);
	const pid_t child = fork();
	if(child==0)
	{
		exec_server(fds[1], screen);
		_exit(127);
	}
	close(fds[1]);
	if(child<0)
	{
		close(fds[0]);
		why_not = std::string("fork: ")+std::strerror(errno);
		return;
	}
	pid = child;
	const std::string number = read_display_number(fds[0]);
	close(fds[0]);
	if(number.empty())
	{
		int status = 0;
		stop(status);
		why_not = WIFEXITED(status) && WEXITSTATUS(status)==127 ? "Xvfb is not installed" : "Xvfb did not start";
		return;
	}
	name = ":"+number;
}

Xvfb::~Xvfb()
{
	int status;
	stop(status);
}

void Xvfb::stop(int& status)
{
	if(pid<=0)
		return;
	kill(pid, SIGTERM);
	while(waitpid(pid, &status, 0)<0 && errno==EINTR)
		;
	pid = -1;
}

void Xvfb::use() const
{
	setenv("DISPLAY", name.c_str(), 1);
}

} // namespace Vyn::Test
