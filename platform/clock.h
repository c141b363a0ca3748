// The system's wall clock and sleeping.
#pragma once

namespace Vyn::Platform {

// Microseconds since 1970-01-01 00:00:00 UTC (CLOCK_REALTIME).
long long realtime_microseconds();

// Suspends the calling thread; a count of 0 or less returns at once.
void sleep_milliseconds(long long milliseconds);

} // namespace Vyn::Platform
