// Threads of the system.
#pragma once

namespace Vyn::Platform {

struct ThreadRecord;

using ThreadEntry = void (*)(void* argument);

// A record without a thread; start_thread gives it one.
ThreadRecord* create_thread_record();
// Frees the record; a started thread must have been joined.
void destroy_thread_record(ThreadRecord* thread);

// Runs entry(argument) on a new thread; returns 0 or the error code.
int start_thread(ThreadRecord& thread, ThreadEntry entry, void* argument);
// Waits until the thread has ended; returns at once when no thread was
// started or it was joined before.
void join_thread(ThreadRecord& thread);
// Asks the thread to end at its next cancellation point and waits for it.
void cancel_thread(ThreadRecord& thread);

} // namespace Vyn::Platform
