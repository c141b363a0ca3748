// An OpenAL context on a device, current from its creation on.
#pragma once

#include <AL/alc.h>

#include "core/non_copyable.h"

namespace Vyn::AL {

class Device;

// The device must outlive the context.
class Context: private NonCopyable
{
private:
	ALCcontext* context;

public:
	// Creates the context and makes it current. Throws std::runtime_error
	// "Couldn't create OpenAL context".
	explicit Context(Device& device);
	// Destroys the context without making another one current first.
	~Context();
};

} // namespace Vyn::AL
