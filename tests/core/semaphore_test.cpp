/*
 * Checks Semaphore. The constructor takes the maximum count and the count starts at zero. signal()
 * adds one, wait() and wait_timeout() take one, and failures come as system_error.
 */
#include "core/semaphore.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>

#include "core/system_error.h"

namespace Vyn {
namespace {

TEST(SemaphoreTest, WaitTimeoutTakesTheCountOrTimesOut)
{
	Semaphore semaphore(2);
	semaphore.signal();
	semaphore.signal();
	// A zero timeout still takes a count that is already there.
	EXPECT_TRUE(semaphore.wait_timeout(Time::zero));
	EXPECT_TRUE(semaphore.wait_timeout(Time::sec));
	EXPECT_FALSE(semaphore.wait_timeout(Time::zero));

	const auto start = std::chrono::steady_clock::now();
	EXPECT_FALSE(semaphore.wait_timeout(Time::msec*20));
	// The failed wait must have lasted at least the full 20 ms.
	EXPECT_GE(std::chrono::steady_clock::now()-start, std::chrono::milliseconds(20));
}

TEST(SemaphoreTest, NegativeTimeoutDoesNotWait)
{
	Semaphore semaphore(1);
	const auto start = std::chrono::steady_clock::now();
	// A negative timeout returns at once, but like zero it still takes an available count.
	EXPECT_FALSE(semaphore.wait_timeout(Time::zero-Time::hour));
	EXPECT_LT(std::chrono::steady_clock::now()-start, std::chrono::seconds(1));
	semaphore.signal();
	EXPECT_TRUE(semaphore.wait_timeout(Time::zero-Time::hour));
}

TEST(SemaphoreTest, WaitReturnsWhenAnotherThreadSignals)
{
	Semaphore semaphore(1);
	auto signaller = std::async(std::launch::async, [&semaphore] {
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
		semaphore.signal();
	});
	semaphore.wait();
	signaller.get();
	// wait() consumed the single signal.
	EXPECT_FALSE(semaphore.wait_timeout(Time::zero));
}

TEST(SemaphoreTest, SignalPastTheMaximumThrows)
{
	Semaphore semaphore(1);
	semaphore.signal();
	try
	{
		semaphore.signal();
		FAIL() << "no exception";
	}
	catch(const system_error& error)
	{
		EXPECT_STREQ(error.what(), "ReleaseSemaphore: Value too large for defined data type");
	}
	// The failed signal left the count at one.
	EXPECT_TRUE(semaphore.wait_timeout(Time::zero));
	EXPECT_FALSE(semaphore.wait_timeout(Time::zero));
}

TEST(SemaphoreTest, FailedCreationThrows)
{
	try
	{
		// A maximum of zero is refused at creation.
		Semaphore semaphore(0);
		FAIL() << "no exception";
	}
	catch(const system_error& error)
	{
		EXPECT_STREQ(error.what(), "CreateSemaphore: Invalid argument");
	}
}

} // namespace
} // namespace Vyn
