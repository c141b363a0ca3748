// Mutex over the platform's recursive mutex.
#include "core/mutex.h"

#include "core/system_error.h"
#include "platform/mutex.h"

namespace Vyn {

Mutex::Mutex()
{
	int error = 0;
	// A null record means failure, with the reason left in error; throwing here lets lock,
	// try_lock and unlock dereference priv without a check.
	priv = Platform::create_mutex(error);
	if(!priv)
		throw system_error("InitializeCriticalSection", error);
}

Mutex::~Mutex()
{
	Platform::destroy_mutex(priv);
}

void Mutex::lock()
{
	Platform::lock_mutex(*priv);
}

bool Mutex::try_lock()
{
	return Platform::try_lock_mutex(*priv);
}

void Mutex::unlock()
{
	Platform::unlock_mutex(*priv);
}

} // namespace Vyn
