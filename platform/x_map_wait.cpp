// Polling the connection for a window's MapNotify.
#include "platform/x_map_wait.h"

#include <poll.h>

namespace Vyn::Platform {

bool wait_until_mapped(::Display* display, ::Window window)
{
	// The deadline is fixed once, so wakeups caused by other traffic never stretch the total wait
	// beyond map_timeout.
	const auto deadline = std::chrono::steady_clock::now()+map_timeout;
	XEvent event;
	while(!XCheckTypedWindowEvent(display, window, MapNotify, &event))
	{
		const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline-std::chrono::steady_clock::now());
		if(left.count()<=0)
			return false;
		pollfd connection = {ConnectionNumber(display), POLLIN, 0};
		// poll's result is ignored; a wakeup, an interruption or a timeout all lead back to the
		// queue check and the deadline test.
		poll(&connection, 1, static_cast<int>(left.count()));
	}
	return true;
}

} // namespace Vyn::Platform
