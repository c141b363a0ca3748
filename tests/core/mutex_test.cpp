/*
 * Checks that Mutex is recursive: the holding thread can lock it again, and another thread gets it
 * only after every level is unlocked.
 */
#include "core/mutex.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>

namespace Vyn {
namespace {

// Tries the lock from a new thread and waits for the answer. On success it unlocks at once, so the
// caller's state is unchanged.
bool try_lock_elsewhere(Mutex& mutex)
{
	return std::async(std::launch::async, [&mutex] {
		const bool taken = mutex.try_lock();
		if(taken)
			mutex.unlock();
		return taken;
	}).get();
}

TEST(MutexTest, HolderRelocksAndOthersWaitForEveryLevel)
{
	Mutex mutex;
	mutex.lock();
	EXPECT_TRUE(mutex.try_lock());
	EXPECT_FALSE(try_lock_elsewhere(mutex));
	mutex.unlock();
	EXPECT_FALSE(try_lock_elsewhere(mutex));
	mutex.unlock();
	EXPECT_TRUE(try_lock_elsewhere(mutex));
}

TEST(MutexTest, LockWaitsForTheHolder)
{
	Mutex mutex;
	mutex.lock();
	std::atomic<bool> taken = false;
	auto waiter = std::async(std::launch::async, [&] {
		mutex.lock();
		taken = true;
		mutex.unlock();
	});
	// The 20 ms wait only shows that the waiter is still blocked.
	EXPECT_EQ(waiter.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
	EXPECT_FALSE(taken);
	mutex.unlock();
	waiter.get();
	EXPECT_TRUE(taken);
}

} // namespace
} // namespace Vyn
