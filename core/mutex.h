// A recursive lock.
#pragma once

#include "core/non_copyable.h"

namespace Vyn {

namespace Platform { struct MutexRecord; }

// The thread that holds the lock may take it again and releases it by
// unlocking as often as it locked.
class Mutex: private NonCopyable
{
public:
	// Throws system_error "InitializeCriticalSection" when the system has no
	// resources for another lock.
	Mutex();
	~Mutex();

	void lock();
	// Takes the lock when it is free or held by the calling thread.
	bool try_lock();
	// Releases one level of the lock.
	void unlock();

private:
	Platform::MutexRecord* priv;
};

} // namespace Vyn
