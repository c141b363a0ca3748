// The current time, sleeping, and file times.
#pragma once

#include "core/time_duration.h"
#include "core/time_instant.h"

namespace Vyn::Time {

// The current wall-clock time.
Instant now();

// Suspends the calling thread for the duration in whole milliseconds,
// truncated toward zero; a negative duration does not wait.
void sleep(const Duration& duration);

// A file time (units of 100 ns since 1601-01-01 UTC) as an instant; the
// sub-microsecond part is dropped.
Instant filetime_to_timestamp(unsigned long long filetime);

} // namespace Vyn::Time
