/*
 * Checks Matrix4x4: column-major storage behind a (row, column) accessor, in-place multiplication
 * as this times the right operand, and inverse, which throws not_invertible for singular input.
 * The helpers build matrices from rows as written and compare them element by element.
 */
#include <gtest/gtest.h>

#include "core/matrix4x4.h"

using Vyn::LinAl::Matrix4x4;
using Vyn::LinAl::not_invertible;

namespace {

// Rows as written, stored column-major.
Matrix4x4 from_rows(const float (&rows)[4][4])
{
	Matrix4x4 m;
	for(unsigned r=0; r<4; ++r)
		for(unsigned c=0; c<4; ++c)
			m(r, c) = rows[r][c];
	return m;
}

void expect_near(const Matrix4x4 &actual, const Matrix4x4 &expected, float tolerance = 1e-6f)
{
	for(unsigned r=0; r<4; ++r)
		for(unsigned c=0; c<4; ++c)
			EXPECT_NEAR(actual(r, c), expected(r, c), tolerance) << "row " << r << " column " << c;
}

void expect_equal(const Matrix4x4 &actual, const Matrix4x4 &expected)
{
	// A zero tolerance makes EXPECT_NEAR demand exact equality.
	expect_near(actual, expected, 0.0f);
}

}

TEST(Matrix4x4Test, StorageIsColumnMajor)
{
	float values[16];
	for(unsigned i=0; i<16; ++i)
		values[i] = static_cast<float>(i);
	Matrix4x4 m(values);
	// values[i] holds i, and element (r, c) sits at index c*4+r: (1,0) is index 1, (0,1) is 4, and
	// (2,3) is 3*4+2 = 14.
	EXPECT_EQ(m(1, 0), 1.0f);
	EXPECT_EQ(m(0, 1), 4.0f);
	EXPECT_EQ(m(2, 3), 14.0f);
	EXPECT_EQ(m.data()[14], 14.0f);
}

TEST(Matrix4x4Test, MultiplyByIdentityLeavesMatrixUnchanged)
{
	Matrix4x4 m = from_rows({ { 1, 2, 3, 4 }, { 5, 6, 7, 8 }, { 9, 10, 11, 12 }, { 13, 14, 15, 16 } });
	Matrix4x4 product = m;
	// A default-constructed matrix is the identity.
	product *= Matrix4x4();
	expect_equal(product, m);
}

TEST(Matrix4x4Test, MultiplicationUsesOldValuesAndRowTimesColumn)
{
	Matrix4x4 a = from_rows({ { 1, 2, 0, 0 }, { 3, 4, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } });
	Matrix4x4 b = from_rows({ { 5, 6, 0, 0 }, { 7, 8, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } });
	a *= b;
	// Row 1 of a times column 1 of b gives 1*5+2*7 = 19; row 2 times column 2 gives 3*6+4*8 = 50.
	expect_equal(a, from_rows({ { 19, 22, 0, 0 }, { 43, 50, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } }));

	Matrix4x4 self = b;
	// Squaring in place must read the old values of both operands: 5*5+6*7 = 67, which entries
	// overwritten midway would not give.
	self *= self;
	expect_equal(self, from_rows({ { 67, 78, 0, 0 }, { 91, 106, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } }));
}

TEST(Matrix4x4Test, TranslationTimesScalingKeepsTranslationUnscaled)
{
	Matrix4x4 m = from_rows({ { 1, 0, 0, 5 }, { 0, 1, 0, 6 }, { 0, 0, 1, 7 }, { 0, 0, 0, 1 } });
	m *= from_rows({ { 2, 0, 0, 0 }, { 0, 3, 0, 0 }, { 0, 0, 4, 0 }, { 0, 0, 0, 1 } });
	// Scaling on the right applies before the translation, so the translation column stays 5, 6,
	// 7.
	expect_equal(m, from_rows({ { 2, 0, 0, 5 }, { 0, 3, 0, 6 }, { 0, 0, 4, 7 }, { 0, 0, 0, 1 } }));
}

TEST(Matrix4x4Test, InverseOfPermutationIsTranspose)
{
	Matrix4x4 p = from_rows({ { 0, 1, 0, 0 }, { 0, 0, 0, 1 }, { 1, 0, 0, 0 }, { 0, 0, 1, 0 } });
	Matrix4x4 transpose;
	for(unsigned r=0; r<4; ++r)
		for(unsigned c=0; c<4; ++c)
			transpose(r, c) = p(c, r);
	expect_equal(p.inverse(), transpose);
}

TEST(Matrix4x4Test, InverseTimesMatrixIsIdentity)
{
	Matrix4x4 m = from_rows({ { 2, 1, 0, 3 }, { 1, 3, 2, 0 }, { 0, 1, 4, 1 }, { 5, 0, 1, 2 } });
	Matrix4x4 product = m;
	product *= m.inverse();
	// Rounding in the inverse needs a tolerance above exact equality.
	expect_near(product, Matrix4x4(), 1e-5f);
}

TEST(Matrix4x4Test, SingularMatrixThrowsWithEmptyMessageAndStaysUnchanged)
{
	// The zero matrix and one whose second row is twice the first both have determinant zero.
	const Matrix4x4 singular_cases[] = {
		from_rows({ { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 } }),
		from_rows({ { 1, 2, 3, 4 }, { 2, 4, 6, 8 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } }),
	};
	for(const Matrix4x4 &m: singular_cases)
	{
		Matrix4x4 before = m;
		try
		{
			m.inverse();
			ADD_FAILURE() << "no exception";
		}
		catch(const not_invertible &e)
		{
			EXPECT_STREQ(e.what(), "");
		}
		// inverse works on a const matrix and leaves it unchanged even when it throws.
		expect_equal(m, before);
	}
}
