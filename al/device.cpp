// Opens and closes an OpenAL device.
#include "al/device.h"

#include <stdexcept>

namespace Vyn::AL {

namespace {

ALCdevice* open_device(const char* name)
{
	ALCdevice* dev = alcOpenDevice(name);
	if(!dev)
		throw std::runtime_error("Couldn't get OpenAL device");
	return dev;
}

} // namespace

Device::Device():
	dev(open_device(nullptr))
{ }

Device::Device(const std::string& name):
	dev(open_device(name.c_str()))
{ }

Device::~Device()
{
	alcCloseDevice(dev);
}

} // namespace Vyn::AL
