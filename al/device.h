// The OpenAL output device.
#pragma once

#include <string>
#include <AL/alc.h>

#include "core/non_copyable.h"

namespace Vyn::AL {

class Device: private NonCopyable
{
private:
	ALCdevice* dev;

public:
	// The default output device. Throws std::runtime_error "Couldn't get OpenAL device".
	Device();
	// The named device; throws as above.
	explicit Device(const std::string& name);
	~Device();

	ALCdevice* get_device() const { return dev; }
};

} // namespace Vyn::AL
