// Test fixture for GL tests that use client arrays or the default vertex array
// object: legacy features, which a core context lacks, so it skips there.
#pragma once

#include "gl/extensions.h"
#include "tests/support/gl_test.h"

namespace Vyn::Test {

class LegacyGLTest: public GLTest
{
protected:
	void SetUp() override
	{
		GLTest::SetUp();
		if(!IsSkipped())
			VYN_REQUIRE_GL_EXTENSION(GL::VYN_legacy_features);
	}
};

} // namespace Vyn::Test
