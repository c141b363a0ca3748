// Tests that need a display, a GL context or a sound device: in CI (CI=true)
// a missing device fails the test; elsewhere the test is skipped with the reason.
#pragma once

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

namespace Vyn {
namespace Test {

inline bool running_in_ci()
{
	const char* ci = std::getenv("CI");
	return ci && std::strcmp(ci, "true") == 0;
}

} // namespace Test
} // namespace Vyn

// Use in a test body (or SetUp) before touching the device.
#define VYN_REQUIRE_DEVICE(available, reason) \
	do { \
		if(!(available)) \
		{ \
			if(::Vyn::Test::running_in_ci()) \
				FAIL() << "device missing in CI: " << (reason); \
			else \
				GTEST_SKIP() << (reason); \
		} \
	} while(false)
