// A device's output held still while a test looks at its sources.
#pragma once

#include <stdexcept>
#include <AL/alc.h>
#include <AL/alext.h>

#include "al/device.h"

namespace Vyn::AL::Test {

/* While it lives the device plays nothing: what the sources have queued
stays unplayed however long the test takes, and they change state only as
the calls ask. Throws std::runtime_error when the device cannot pause. Not
for the wave writer, which writes the samples after a pause over its header. */
class HeldOutput
{
public:
	explicit HeldOutput(Device& output):
		device(output.get_device()),
		resume(reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device, "alcDeviceResumeSOFT")))
	{
		const auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
		if(!alcIsExtensionPresent(device, "ALC_SOFT_pause_device") || !pause || !resume)
			throw std::runtime_error("ALC_SOFT_pause_device is missing");
		pause(device);
	}

	~HeldOutput() { resume(device); }

	HeldOutput(const HeldOutput&) = delete;
	HeldOutput& operator=(const HeldOutput&) = delete;

private:
	ALCdevice* device;
	LPALCDEVICERESUMESOFT resume;
};

} // namespace Vyn::AL::Test
