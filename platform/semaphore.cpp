// Semaphores as a mutex, a condition variable, a count and a maximum.
#include "platform/semaphore.h"

#include <cerrno>
#include <ctime>
#include <pthread.h>

namespace Vyn::Platform {

// The count is read and changed only with mutex held; waiters sleep on condition until a release
// raises the count.
struct SemaphoreRecord
{
	pthread_mutex_t mutex;
	pthread_cond_t condition;
	unsigned count;
	unsigned maximum;
};

namespace {

int init_condition(pthread_cond_t& condition)
{
	pthread_condattr_t attributes;
	int error = pthread_condattr_init(&attributes);
	if(error)
		return error;
	// Timed waits then measure against CLOCK_MONOTONIC, the clock deadline_after reads, so a
	// change of the wall clock does not move the deadline.
	error = pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
	if(!error)
		error = pthread_cond_init(&condition, &attributes);
	pthread_condattr_destroy(&attributes);
	return error;
}

timespec deadline_after(long long milliseconds)
{
	timespec deadline;
	clock_gettime(CLOCK_MONOTONIC, &deadline);
	// Example: 2500 ms added to 10 s and 800000000 ns gives 12 s and 1300000000 ns, which the
	// carry below turns into 13 s and 300000000 ns.
	deadline.tv_sec += milliseconds/1000;
	deadline.tv_nsec += (milliseconds%1000)*1000000;
	if(deadline.tv_nsec>=1000000000)
	{
		++deadline.tv_sec;
		deadline.tv_nsec -= 1000000000;
	}
	return deadline;
}

// Holds the mutex for its own lifetime, so every return path below unlocks it.
class Locked
{
public:
	explicit Locked(pthread_mutex_t& m): mutex(m) { pthread_mutex_lock(&mutex); }
	~Locked() { pthread_mutex_unlock(&mutex); }
	Locked(const Locked&) = delete;
	Locked& operator=(const Locked&) = delete;

private:
	pthread_mutex_t& mutex;
};

} // namespace

SemaphoreRecord* create_semaphore(unsigned maximum, int& error)
{
	if(maximum==0)
	{
		error = EINVAL;
		return nullptr;
	}
	SemaphoreRecord* record = new SemaphoreRecord{{}, {}, 0, maximum};
	error = pthread_mutex_init(&record->mutex, nullptr);
	if(error)
	{
		delete record;
		return nullptr;
	}
	error = init_condition(record->condition);
	if(error)
	{
		pthread_mutex_destroy(&record->mutex);
		delete record;
		return nullptr;
	}
	return record;
}

void destroy_semaphore(SemaphoreRecord* semaphore)
{
	pthread_cond_destroy(&semaphore->condition);
	pthread_mutex_destroy(&semaphore->mutex);
	delete semaphore;
}

int release_semaphore(SemaphoreRecord& semaphore)
{
	Locked lock(semaphore.mutex);
	// A release at the maximum is refused before the count changes, so the count stays within 0
	// and maximum.
	if(semaphore.count>=semaphore.maximum)
		return EOVERFLOW;
	++semaphore.count;
	return pthread_cond_signal(&semaphore.condition);
}

int wait_semaphore(SemaphoreRecord& semaphore)
{
	Locked lock(semaphore.mutex);
	// The count is checked again after each wakeup, since a wakeup can be spurious or another
	// waiter can take the count first.
	while(semaphore.count==0)
		if(int error = pthread_cond_wait(&semaphore.condition, &semaphore.mutex))
			return error;
	--semaphore.count;
	return 0;
}

WaitResult wait_semaphore_for(SemaphoreRecord& semaphore, long long milliseconds, int& error)
{
	// The deadline is fixed before the lock is taken, so time spent waiting for the mutex counts
	// against the limit; a negative limit becomes 0.
	const timespec deadline = deadline_after(milliseconds>0 ? milliseconds : 0);
	Locked lock(semaphore.mutex);
	while(semaphore.count==0)
	{
		error = pthread_cond_timedwait(&semaphore.condition, &semaphore.mutex, &deadline);
		// A timeout still takes the count when a release landed just as the wait ended.
		if(error==ETIMEDOUT && semaphore.count==0)
			return WaitResult::TIMED_OUT;
		if(error && error!=ETIMEDOUT)
			return WaitResult::FAILED;
	}
	--semaphore.count;
	error = 0;
	return WaitResult::TAKEN;
}

} // namespace Vyn::Platform
