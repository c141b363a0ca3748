// Clock and sleep over clock_gettime and nanosleep.
#include "platform/clock.h"

#include <cerrno>
#include <ctime>

namespace Vyn::Platform {

long long realtime_microseconds()
{
	timespec now;
	clock_gettime(CLOCK_REALTIME, &now);
	return static_cast<long long>(now.tv_sec)*1000000+now.tv_nsec/1000;
}

void sleep_milliseconds(long long milliseconds)
{
	if(milliseconds<=0)
		return;
	timespec remaining{static_cast<time_t>(milliseconds/1000), static_cast<long>(milliseconds%1000)*1000000};
	// A signal handler interrupts nanosleep; sleep on for what is left.
	while(nanosleep(&remaining, &remaining)==-1 && errno==EINTR) { }
}

} // namespace Vyn::Platform
