// Counting semaphores with a maximum count.
#pragma once

namespace Vyn::Platform {

struct SemaphoreRecord;

enum class WaitResult { TAKEN, TIMED_OUT, FAILED };

// Creates a semaphore with count 0; on failure (a maximum of 0 included)
// returns null and sets error.
SemaphoreRecord* create_semaphore(unsigned maximum, int& error);
void destroy_semaphore(SemaphoreRecord* semaphore);

// Raises the count by one; returns 0 or the error code (EOVERFLOW when the
// count would pass the maximum, leaving it unchanged).
int release_semaphore(SemaphoreRecord& semaphore);
// Waits until the count is above 0 and lowers it; returns 0 or the error code.
int wait_semaphore(SemaphoreRecord& semaphore);
// Like wait_semaphore, giving up after a number of milliseconds measured on a
// steady clock; a count of 0 or less does not wait.
WaitResult wait_semaphore_for(SemaphoreRecord& semaphore, long long milliseconds, int& error);

} // namespace Vyn::Platform
