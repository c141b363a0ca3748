/*
 * Checks Thread: launch() runs main() on a new thread at most once, join() waits for it, and
 * kill() ends it early. A second launch throws std::logic_error, even after join or kill, and even
 * for a thread that was never launched but was joined or killed. The final death test limits the
 * address space in a child process so that thread creation fails.
 */
#include "core/thread.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

#include "core/semaphore.h"
#include "core/system_error.h"
#include "core/time_utils.h"
#include "tests/platform/address_space_limit.h"

namespace Vyn {
namespace {

// Counts its runs; with wait_forever set it sleeps until it is killed.
class CountingThread: public Thread
{
public:
	explicit CountingThread(bool forever = false): Thread("counting"), wait_forever(forever) { }
	// Joining here keeps main() from running while the derived members it uses are destroyed.
	~CountingThread() override { join(); }

	std::atomic<int> runs = 0;
	std::atomic<bool> reached_end = false;
	// Signalled once main() starts, so tests can wait until the body is really running before
	// killing it.
	Semaphore started{1};

private:
	void main() override
	{
		++runs;
		started.signal();
		if(wait_forever)
			Time::sleep(Time::week);
		reached_end = true;
	}

	bool wait_forever;
};

void expect_already_launched(Thread& thread)
{
	try
	{
		thread.launch();
		FAIL() << "no exception";
	}
	catch(const std::logic_error& error)
	{
		EXPECT_STREQ(error.what(), "already launched");
	}
}

TEST(ThreadTest, RunsItsBodyOnceAndJoins)
{
	CountingThread thread;
	thread.launch();
	expect_already_launched(thread);
	thread.join();
	EXPECT_EQ(thread.runs, 1);
	EXPECT_TRUE(thread.reached_end);
	// A second join returns at once.
	thread.join();
	expect_already_launched(thread);
	EXPECT_EQ(thread.runs, 1);
}

TEST(ThreadTest, NeverLaunchedThreadJoinsAndDestroysAtOnce)
{
	CountingThread thread;
	thread.join();
	thread.kill();
	expect_already_launched(thread);
	EXPECT_EQ(thread.runs, 0);
}

TEST(ThreadTest, KillEndsARunningThread)
{
	CountingThread thread(true);
	thread.launch();
	thread.started.wait();
	thread.kill();
	thread.join();
	EXPECT_EQ(thread.runs, 1);
	// The week-long sleep was cut short, so the end was never reached.
	EXPECT_FALSE(thread.reached_end);
	expect_already_launched(thread);
}

TEST(ThreadTest, DestroyingARunningThreadKillsIt)
{
	// The base destructor kills the body; the subclass does not join first.
	class Sleeper: public Thread
	{
	public:
		Sleeper(): Thread("sleeper") { }
		Semaphore started{1};

	private:
		void main() override
		{
			started.signal();
			Time::sleep(Time::week);
		}
	};
	auto thread = std::make_unique<Sleeper>();
	thread->launch();
	thread->started.wait();
	// Destruction returns only because the base destructor kills the sleeping body.
	thread.reset();
}

TEST(ThreadTest, FinishedThreadIsNotKilled)
{
	CountingThread thread;
	thread.launch();
	thread.started.wait();
	while(!thread.reached_end)
		Time::sleep(Time::msec);
	// Killing a thread whose body already finished must not disturb the join.
	thread.kill();
	thread.join();
	EXPECT_TRUE(thread.reached_end);
}

// Not under AddressSanitizer, whose reserved shadow memory fills the address space.
#if !defined(__SANITIZE_ADDRESS__)
TEST(ThreadDeathTest, FailedLaunchThrowsAndStaysUnlaunched)
{
	EXPECT_EXIT({
		CountingThread thread;
		try
		{
			// A 1 MiB address-space limit leaves too little room for a new thread, so launch()
			// must throw; the limit ends with this scope.
			const Platform::Testing::AddressSpaceLimit limit(1<<20);
			thread.launch();
			// The exit codes tell the parent which step failed: 2 means no exception, 3 a wrong
			// message, and 4 a wrong run count.
			std::_Exit(2);
		}
		catch(const system_error& error)
		{
			if(std::string(error.what())!="CreateThread: Resource temporarily unavailable")
				std::_Exit(3);
		}
		thread.launch();
		thread.join();
		std::_Exit(thread.runs==1 ? 0 : 4);
	}, testing::ExitedWithCode(0), "");
}
#endif

} // namespace
} // namespace Vyn
