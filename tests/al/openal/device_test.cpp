// Tests of opening OpenAL devices and contexts.
#include <stdexcept>

#include "tests/al/openal/openal_test.h"
#include "tests/al/sound_test_support.h"

using namespace Vyn::AL;
using Vyn::AL::Test::thrown_message;

class DeviceTest: public Vyn::AL::Test::NullOutputTest { };

TEST_F(DeviceTest, UnknownDeviceIsNotOpened)
{
	// The constructor throws for a name no backend knows.
	EXPECT_EQ(thrown_message<std::runtime_error>([] { Device unknown("no such output device"); }), "Couldn't get OpenAL device");
}
