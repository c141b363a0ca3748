// Recursive mutexes of the system.
#pragma once

namespace Vyn::Platform {

struct MutexRecord;

// Creates a recursive mutex; on failure returns null and sets error.
MutexRecord* create_mutex(int& error);
void destroy_mutex(MutexRecord* mutex);

void lock_mutex(MutexRecord& mutex);
// Takes the mutex if it is free or held by the calling thread.
bool try_lock_mutex(MutexRecord& mutex);
void unlock_mutex(MutexRecord& mutex);

} // namespace Vyn::Platform
