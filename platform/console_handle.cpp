// Standard stream descriptors and terminal settings over POSIX and termios.
#include "platform/console_handle.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace Vyn::Platform {

DuplicateResult duplicate_standard(int standard)
{
	// F_DUPFD_CLOEXEC with a minimum of 3 gives a copy never numbered 0 to 2, so replacing a
	// standard stream later cannot overwrite it, and close-on-exec keeps it out of started
	// programs.
	int descriptor = fcntl(standard, F_DUPFD_CLOEXEC, 3);
	if(descriptor<0)
		return { -1, errno };
	return { descriptor, 0 };
}

int replace_standard(int standard, int descriptor)
{
	// dup2 makes the standard number refer to descriptor's file, closing what it held; the result
	// is 0 or errno.
	return dup2(descriptor, standard)<0 ? errno : 0;
}

int get_terminal_mode(int descriptor, unsigned& mode)
{
	termios attributes;
	if(tcgetattr(descriptor, &attributes)<0)
		return errno;
	// Only ICANON and ECHO are reported; a descriptor that is not a terminal fails tcgetattr and
	// returns its errno.
	mode = ((attributes.c_lflag&ICANON) ? TERMINAL_LINE_INPUT : 0) | ((attributes.c_lflag&ECHO) ? TERMINAL_ECHO : 0);
	return 0;
}

int set_terminal_mode(int descriptor, unsigned mode)
{
	termios attributes;
	if(tcgetattr(descriptor, &attributes)<0)
		return errno;
	// Both flags are cleared and then set from mode, other local flags are kept, and TCSANOW
	// applies the change at once.
	attributes.c_lflag &= ~(ICANON|ECHO);
	if(mode&TERMINAL_LINE_INPUT)
		attributes.c_lflag |= ICANON;
	if(mode&TERMINAL_ECHO)
		attributes.c_lflag |= ECHO;
	return tcsetattr(descriptor, TCSANOW, &attributes)<0 ? errno : 0;
}

int get_terminal_size(int descriptor, unsigned& rows, unsigned& columns)
{
	winsize size;
	// TIOCGWINSZ fails with errno on a non-terminal, leaving rows and columns unchanged.
	if(ioctl(descriptor, TIOCGWINSZ, &size)<0)
		return errno;
	rows = size.ws_row;
	columns = size.ws_col;
	return 0;
}

} // namespace Vyn::Platform
