// The current time, sleeping, and file times.
#include "core/time_utils.h"

#include "platform/clock.h"

namespace Vyn::Time {

namespace {

// 1970-01-01 00:00:00 as a file time, in microseconds.
constexpr long long filetime_epoch = 11644473600000000LL;

} // namespace

Instant now()
{
	return Instant(Platform::realtime_microseconds());
}

void sleep(const Duration& duration)
{
	Platform::sleep_milliseconds(static_cast<long long>(duration/msec));
}

Instant filetime_to_timestamp(unsigned long long filetime)
{
	return Instant(static_cast<long long>(filetime)/10-filetime_epoch);
}

} // namespace Vyn::Time
