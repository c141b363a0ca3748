// Creates, makes current and destroys an OpenAL context.
#include "al/context.h"

#include <stdexcept>

#include "al/device.h"

namespace Vyn::AL {

Context::Context(Device& device):
	context(alcCreateContext(device.get_device(), nullptr))
{
	if(!context)
		throw std::runtime_error("Couldn't create OpenAL context");
	alcMakeContextCurrent(context);
}

Context::~Context()
{
	alcDestroyContext(context);
}

} // namespace Vyn::AL
