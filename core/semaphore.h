// A counting semaphore with a maximum count.
#pragma once

#include "core/non_copyable.h"
#include "core/time_duration.h"

namespace Vyn {

namespace Platform { struct SemaphoreRecord; }

class Semaphore: private NonCopyable
{
public:
	// Count 0; throws system_error "CreateSemaphore" when the system cannot
	// create it (a maximum of 0 included).
	explicit Semaphore(unsigned maximum);
	~Semaphore();

	// Raises the count by one; throws system_error "ReleaseSemaphore" when the
	// count would pass the maximum.
	void signal();
	// Waits until the count is above 0 and lowers it; throws system_error
	// "WaitForSingleObject" on failure.
	void wait();
	// Like wait, giving up after the timeout in whole milliseconds (truncated;
	// a negative timeout does not wait): true when the count was taken.
	bool wait_timeout(const Time::Duration& timeout);

private:
	Platform::SemaphoreRecord* priv;
};

} // namespace Vyn
