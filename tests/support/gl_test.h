// Tests on the shared GL context of the harness: GL errors are checked after
// each test and wherever a step calls expect_no_gl_error.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "tests/support/device.h"
#include "tests/support/gl_session.h"

namespace Vyn::Test {

// Every error glGetError has waiting, each a test failure naming the step.
void expect_no_gl_error(const std::string& step);

// Fails in CI, and skips elsewhere, when the harness has no context.
class GLTest: public testing::Test
{
protected:
	void SetUp() override
	{
		session = shared_gl_session();
		VYN_REQUIRE_DEVICE(session, "no GL environment: " + gl_session_failure());
		expect_no_gl_error("before the test");
	}

	void TearDown() override
	{
		if(session)
			expect_no_gl_error("at the end of the test");
	}

	GLSession* session = nullptr;
};

} // namespace Vyn::Test

// Skips a test whose feature the matrix entry's context lacks.
#define VYN_REQUIRE_GL_EXTENSION(extension) \
	do { \
		if(!(extension)) \
			GTEST_SKIP() << "needs " << (extension).get_name(); \
	} while(false)
