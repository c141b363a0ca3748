// Recursive mutexes over pthread.
#include "platform/mutex.h"

#include <pthread.h>

namespace Vyn::Platform {

// The recursive type lets the thread that holds the mutex lock it again; each lock then needs its
// own unlock before another thread can take it.
struct MutexRecord
{
	pthread_mutex_t mutex;
};

MutexRecord* create_mutex(int& error)
{
	pthread_mutexattr_t attributes;
	error = pthread_mutexattr_init(&attributes);
	if(error)
		return nullptr;
	pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
	MutexRecord* record = new MutexRecord;
	error = pthread_mutex_init(&record->mutex, &attributes);
	// The attributes only configure the init call, so they are destroyed whether or not init
	// succeeded.
	pthread_mutexattr_destroy(&attributes);
	if(error)
	{
		delete record;
		return nullptr;
	}
	return record;
}

void destroy_mutex(MutexRecord* mutex)
{
	pthread_mutex_destroy(&mutex->mutex);
	delete mutex;
}

void lock_mutex(MutexRecord& mutex)
{
	pthread_mutex_lock(&mutex.mutex);
}

bool try_lock_mutex(MutexRecord& mutex)
{
	return pthread_mutex_trylock(&mutex.mutex)==0;
}

void unlock_mutex(MutexRecord& mutex)
{
	pthread_mutex_unlock(&mutex.mutex);
}

} // namespace Vyn::Platform
