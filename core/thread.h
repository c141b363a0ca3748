// An abstract thread of execution; a subclass supplies the body.
#pragma once

#include <atomic>
#include <string>

#include "core/non_copyable.h"

namespace Vyn {

namespace Platform { struct ThreadRecord; }

// States: 0 not launched, 1 running, 2 finished, 3 killed, 4 joined.
class Thread: private NonCopyable
{
public:
	explicit Thread(const std::string& name);
	// A thread still running is killed, not awaited; then it is joined.
	virtual ~Thread();

	// Starts main() on a new thread. Throws std::logic_error "already launched"
	// after an earlier launch, and system_error "CreateThread" (leaving the
	// thread not launched) when the system cannot start one.
	void launch();
	// Waits until the thread has ended; returns at once when it was never
	// launched or was joined before.
	void join();
	// Ends a running thread at its next cancellation point and waits for it;
	// otherwise does nothing.
	void kill();

protected:
	// The body; it must not let an exception escape.
	virtual void main() = 0;

private:
	static void run(void* thread);

	Platform::ThreadRecord* priv;
	std::string name;
	std::atomic<int> state;
};

} // namespace Vyn
