// Tests of opening OpenAL devices and contexts.
#include <stdexcept>

#include "tests/al/openal/openal_test.h"

using namespace Vyn::AL;

class DeviceTest: public Vyn::AL::Test::NullOutputTest { };

TEST_F(DeviceTest, UnknownDeviceIsNotOpened)
{
	try
	{
		Device unknown("no such output device");
		FAIL() << "no exception";
	}
	catch(const std::runtime_error& error)
	{
		EXPECT_STREQ(error.what(), "Couldn't get OpenAL device");
	}
}
