// Threads over pthread.
#include "platform/thread.h"

#include <pthread.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VYN_NO_SANITIZE_ADDRESS __attribute__((no_sanitize_address))
#else
#define VYN_NO_SANITIZE_ADDRESS
#endif

namespace Vyn::Platform {

// entry and argument are stored here because run_thread reads them on the new thread; started and
// joined let join_thread and cancel_thread return early for a record with no live thread.
struct ThreadRecord
{
	pthread_t handle;
	bool started = false;
	bool joined = false;
	ThreadEntry entry = nullptr;
	void* argument = nullptr;
};

namespace {

// Cancellation unwinds the thread's frames without AddressSanitizer seeing
// them go; their poisoned stack must be cleared before the thread's exit code
// reuses it. Exceptions other than cancellation end the process as before.
#if defined(__SANITIZE_ADDRESS__)
class DeadFrames
{
public:
	DeadFrames()
	{
		pthread_attr_t attributes;
		pthread_getattr_np(pthread_self(), &attributes);
		pthread_attr_getstack(&attributes, &stack_low, &stack_size);
		pthread_attr_destroy(&attributes);
	}

	VYN_NO_SANITIZE_ADDRESS void forget(const void* live_frame) const
	{
		// On a downward-growing stack the span from its low end up to the live frame holds the
		// frames the unwinding has left.
		__asan_unpoison_memory_region(stack_low, static_cast<const char*>(live_frame)-static_cast<char*>(stack_low));
	}

private:
	void* stack_low = nullptr;
	size_t stack_size = 0;
};
#else
struct DeadFrames
{
	void forget(const void*) const { }
};
#endif

// Receives the record given to pthread_create, so the record must outlive the thread.
extern "C" VYN_NO_SANITIZE_ADDRESS void* run_thread(void* record)
{
	const DeadFrames dead_frames;
	ThreadRecord& thread = *static_cast<ThreadRecord*>(record);
	try
	{
		thread.entry(thread.argument);
	}
	catch(...)
	{
		// The frame address of run_thread itself marks the boundary, so every frame below it is
		// cleared before the exception goes on.
		dead_frames.forget(__builtin_frame_address(0));
		throw;
	}
	return nullptr;
}

} // namespace

ThreadRecord* create_thread_record()
{
	return new ThreadRecord;
}

void destroy_thread_record(ThreadRecord* thread)
{
	delete thread;
}

int start_thread(ThreadRecord& thread, ThreadEntry entry, void* argument)
{
	thread.entry = entry;
	thread.argument = argument;
	const int error = pthread_create(&thread.handle, nullptr, run_thread, &thread);
	// started is set only on success, so after a failed start join_thread and cancel_thread do
	// nothing.
	thread.started = (error==0);
	return error;
}

void join_thread(ThreadRecord& thread)
{
	if(!thread.started || thread.joined)
		return;
	pthread_join(thread.handle, nullptr);
	thread.joined = true;
}

void cancel_thread(ThreadRecord& thread)
{
	if(!thread.started || thread.joined)
		return;
	pthread_cancel(thread.handle);
	// Joining after the cancel waits for the thread to unwind and marks the record joined, so a
	// later join_thread returns at once.
	join_thread(thread);
}

} // namespace Vyn::Platform
