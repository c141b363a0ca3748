// Semaphore over the platform's semaphore.
#include "core/semaphore.h"

#include "core/system_error.h"
#include "platform/semaphore.h"

namespace Vyn {

Semaphore::Semaphore(unsigned maximum)
{
	int error = 0;
	priv = Platform::create_semaphore(maximum, error);
	if(!priv)
		throw system_error("CreateSemaphore", error);
}

Semaphore::~Semaphore()
{
	Platform::destroy_semaphore(priv);
}

void Semaphore::signal()
{
	// A nonzero return is the platform error code; zero means the count was raised.
	if(int error = Platform::release_semaphore(*priv))
		throw system_error("ReleaseSemaphore", error);
}

void Semaphore::wait()
{
	if(int error = Platform::wait_semaphore(*priv))
		throw system_error("WaitForSingleObject", error);
}

bool Semaphore::wait_timeout(const Time::Duration& timeout)
{
	// This is the ratio of the two counts, truncated by the cast: 1.9 ms gives 1 and 0.5 ms gives
	// 0.
	const long long milliseconds = static_cast<long long>(timeout/Time::msec);
	int error = 0;
	const Platform::WaitResult result = Platform::wait_semaphore_for(*priv, milliseconds, error);
	// Any result besides FAILED and TAKEN returns false.
	if(result==Platform::WaitResult::FAILED)
		throw system_error("WaitForSingleObject", error);
	return result==Platform::WaitResult::TAKEN;
}

} // namespace Vyn
