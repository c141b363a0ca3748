// Comparisons of vectors and matrices within a tolerance, for the tests of this folder.
#pragma once

#include <gtest/gtest.h>

#include "gl/matrix.h"

namespace Vyn::GL::Testing {

inline void expect_near(const Matrix::Vector3& actual, const Matrix::Vector3& expected, float tolerance = 1e-6f)
{
	for(unsigned i=0; i<3; ++i)
		EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

inline void expect_near(const Matrix& actual, const Matrix& expected, float tolerance = 1e-6f)
{
	for(unsigned e=0; e<16; ++e)
		EXPECT_NEAR(actual[e], expected[e], tolerance) << "element " << e;
}

} // namespace Vyn::GL::Testing
