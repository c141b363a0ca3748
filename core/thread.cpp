// Thread over the platform's threads.
#include "core/thread.h"

#include <stdexcept>

#include "core/system_error.h"
#include "platform/thread.h"

namespace Vyn {

namespace {

enum State { NOT_LAUNCHED, RUNNING, FINISHED, KILLED, JOINED };

} // namespace

Thread::Thread(const std::string& n):
	priv(Platform::create_thread_record()),
	name(n),
	state(NOT_LAUNCHED)
{ }

Thread::~Thread()
{
	kill();
	join();
	Platform::destroy_thread_record(priv);
}

void Thread::launch()
{
	int expected = NOT_LAUNCHED;
	// Running is recorded before the thread exists, so that its own "finished"
	// cannot be overwritten.
	if(!state.compare_exchange_strong(expected, RUNNING))
		throw std::logic_error("already launched");
	if(int error = Platform::start_thread(*priv, &Thread::run, this))
	{
		state = NOT_LAUNCHED;
		throw system_error("CreateThread", error);
	}
}

void Thread::join()
{
	if(state==JOINED)
		return;
	Platform::join_thread(*priv);
	state = JOINED;
}

void Thread::kill()
{
	int expected = RUNNING;
	if(!state.compare_exchange_strong(expected, KILLED))
		return;
	Platform::cancel_thread(*priv);
}

void Thread::run(void* thread)
{
	Thread& self = *static_cast<Thread*>(thread);
	self.main();
	int expected = RUNNING;
	self.state.compare_exchange_strong(expected, FINISHED);
}

} // namespace Vyn
