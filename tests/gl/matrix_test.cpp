/*
 * Tests the 4x4 matrix: column-major element order with a bounds check, right-handed rotation
 * about a normalised axis, in-place operations that equal right-hand products, projections that
 * map the corners of their volume onto the unit cube, and refusal of empty projection ranges. The
 * helpers transform points as column vectors with w defaulting to 1, and divide by w for projected
 * points. Another helper turns a thrown std::invalid_argument into its message, so that many
 * refusal cases fit in one table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>

#include "gl/matrix.h"

namespace {

using Vyn::GL::Matrix;
using Vector3 = Matrix::Vector3;
using Vector4 = Matrix::Vector4;

const float pi = 3.14159265358979f;

Vector4 transform(const Matrix& m, float x, float y, float z, float w = 1.0f)
{
	return m*Vector4(x, y, z, w);
}

void expect_near(const Vector4& actual, const Vector4& expected, float tolerance = 1e-6f)
{
	for(unsigned i=0; i<4; ++i)
		EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

// The point after the perspective division.
Vector3 project(const Matrix& m, float x, float y, float z)
{
	Vector4 clip = transform(m, x, y, z);
	return Vector3(clip[0]/clip[3], clip[1]/clip[3], clip[2]/clip[3]);
}

// Sixteen values drawn uniformly from [-10, 10), so products exercise every element instead of the
// zeros of an identity.
Matrix random_matrix(std::mt19937& rng)
{
	std::uniform_real_distribution<float> value(-10.0f, 10.0f);
	float values[16];
	for(float& v: values)
		v = value(rng);
	return Matrix(values);
}

// Exceptions other than std::invalid_argument are not caught and escape to the test.
std::string thrown_message(const std::function<void()>& f)
{
	try
	{
		f();
	}
	catch(const std::invalid_argument& e)
	{
		return e.what();
	}
	return "nothing thrown";
}

} // namespace

TEST(Matrix, IndexesInColumnMajorOrder)
{
	const Matrix identity;
	EXPECT_EQ(identity[15], 1.0f);
	EXPECT_EQ(identity[14], 0.0f);

	const Matrix translation = Matrix::translation(Vector3(1, 2, 3));
	EXPECT_EQ(translation[12], 1.0f);
	EXPECT_EQ(translation[13], 2.0f);
	EXPECT_EQ(translation[14], 3.0f);

	// Index 16 is one past the last element and must throw std::out_of_range instead of reading
	// beyond it.
	try
	{
		(void)identity[16];
		FAIL() << "no exception";
	}
	catch(const std::out_of_range& e)
	{
		EXPECT_STREQ(e.what(), "Matrix::operator[]");
	}
}

TEST(Matrix, RotationFollowsTheRightHandAboutTheNormalisedAxis)
{
	// Axes of length 2 and 3 give the same quarter turn that unit axes would, for example +x
	// turning to +y about z, which shows that the axis is normalised.
	expect_near(transform(Matrix::rotation(pi/2, Vector3(0, 0, 2)), 1, 0, 0), Vector4(0, 1, 0, 1));
	expect_near(transform(Matrix::rotation(pi/2, Vector3(1, 0, 0)), 0, 1, 0), Vector4(0, 0, 1, 1));
	expect_near(transform(Matrix::rotation(pi/2, Vector3(0, 3, 0)), 0, 0, 1), Vector4(1, 0, 0, 1));

	// Rodrigues' formula: v cos a + (k × v) sin a + k (k · v)(1 − cos a).
	const Vector3 axis(1, -2, 2);
	const float k[3] = { 1.0f/3, -2.0f/3, 2.0f/3 };
	const float v[3] = { 0.5f, 4.0f, -1.5f };
	const float angle = 0.7f;
	const float cross[3] = { k[1]*v[2]-k[2]*v[1], k[2]*v[0]-k[0]*v[2], k[0]*v[1]-k[1]*v[0] };
	const float dot = k[0]*v[0]+k[1]*v[1]+k[2]*v[2];
	Vector4 expected;
	for(unsigned i=0; i<3; ++i)
		expected[i] = v[i]*std::cos(angle)+cross[i]*std::sin(angle)+k[i]*dot*(1-std::cos(angle));
	expected[3] = 1.0f;
	expect_near(transform(Matrix::rotation(angle, axis), v[0], v[1], v[2]), expected, 1e-5f);
}

TEST(Matrix, InPlaceOperationsMultiplyOnTheRight)
{
	Matrix m;
	m.translate(Vector3(1, 2, 3)).scale(Vector3(2, 3, 4));
	// Translating and then scaling composes translation*scaling, so (1,1,1) is first scaled to
	// (2,3,4) and then moved by (1,2,3) to (3,5,7).
	expect_near(transform(m, 1, 1, 1), Vector4(3, 5, 7, 1));

	std::mt19937 rng(5);
	for(unsigned i=0; i<20; ++i)
	{
		const Matrix base = random_matrix(rng);
		const Vector3 v(rng()%7-3.5f, rng()%5*0.25f, -1.75f);
		const float angle = (rng()%100)*0.07f;

		const Matrix cases[3][2] = {
			{ Matrix(base).translate(v), base*Matrix::translation(v) },
			{ Matrix(base).rotate(angle, v), base*Matrix::rotation(angle, v) },
			{ Matrix(base).scale(v), base*Matrix::scaling(v) } };
		for(const auto& c: cases)
			for(unsigned e=0; e<16; ++e)
				EXPECT_EQ(c[0][e], c[1][e]) << "element " << e;
	}
}

TEST(Matrix, ProductsApplyTheRightFactorFirst)
{
	const Matrix m = Matrix::translation(Vector3(10, 0, 0))*Matrix::scaling(Vector3(2, 2, 2));
	// The scaling on the right acts first: (1,1,1) becomes (2,2,2) and then (12,2,2), and a
	// direction with w = 0 skips the translation.
	expect_near(transform(m, 1, 1, 1), Vector4(12, 2, 2, 1));
	expect_near(transform(m, 1, 1, 1, 0), Vector4(2, 2, 2, 0));

	const Matrix inverse = m.inverse();
	expect_near(transform(inverse, 12, 2, 2), Vector4(1, 1, 1, 1));
	// A zero scale makes the matrix singular, so inverse throws.
	EXPECT_THROW(Matrix::scaling(Vector3(1, 0, 1)).inverse(), Vyn::LinAl::not_invertible);
}

TEST(Matrix, ProjectionsMapTheirCornersToTheUnitCube)
{
	// The ortho corners lie at z = -near and z = -far, so ortho(1,3,2,6,1,5) maps (1,2,-1) to
	// (-1,-1,-1). The frustum's far corner scales the near rectangle by far/near = 5, which gives
	// right 15 and top 10.
	const struct
	{
		const char* name;
		Matrix projection;
		Vector3 point, expected;
	} cases[] = {
		{ "top left origin", Matrix::ortho_origin_top_left(640, 480), { 0, 0, 0 }, { -1, 1, 0 } },
		{ "top left far corner", Matrix::ortho_origin_top_left(640, 480), { 640, 480, 0 }, { 1, -1, 0 } },
		{ "bottom left far corner", Matrix::ortho_origin_bottom_left(640, 480), { 640, 480, 0 }, { 1, 1, 0 } },
		{ "symmetric corner", Matrix::ortho_symmetric(4, 2), { -2, 1, 0 }, { -1, 1, 0 } },
		{ "ortho near corner", Matrix::ortho(1, 3, 2, 6, 1, 5), { 1, 2, -1 }, { -1, -1, -1 } },
		{ "ortho far corner", Matrix::ortho(1, 3, 2, 6, 1, 5), { 3, 6, -5 }, { 1, 1, 1 } },
		{ "frustum near corner", Matrix::frustum(-1, 3, -2, 2, 2, 10), { -1, -2, -2 }, { -1, -1, -1 } },
		{ "frustum far corner", Matrix::frustum(-1, 3, -2, 2, 2, 10), { 15, 10, -10 }, { 1, 1, 1 } },
		// 90 degrees: the top edge of the near plane lies at y = near.
		{ "perspective near corner", Matrix::perspective(pi/2, 2, 0.5f, 4), { 1, 0.5f, -0.5f }, { 1, 1, -1 } } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.name);
		const Vector3 result = project(c.projection, c.point[0], c.point[1], c.point[2]);
		for(unsigned i=0; i<3; ++i)
			EXPECT_FLOAT_EQ(result[i], c.expected[i]) << "component " << i;
	}

	// In column-major order, elements 11 and 15 are the bottom row's z and w terms, so clip w is
	// -z. frustum_symmetric(2, 4, 1, 3) takes a width and a height and must equal frustum(-1, 1,
	// -2, 2, 1, 3) element for element.
	const Matrix frustum = Matrix::frustum(-1, 1, -2, 2, 1, 3);
	EXPECT_EQ(frustum[11], -1.0f);
	EXPECT_EQ(frustum[15], 0.0f);
	const Matrix symmetric = Matrix::frustum_symmetric(2, 4, 1, 3);
	for(unsigned e=0; e<16; ++e)
		EXPECT_EQ(symmetric[e], frustum[e]);
}

TEST(Matrix, EmptyProjectionRangesAreRefused)
{
	const float nan = std::nanf("");
	// Each wrapper reports the name of ortho or frustum in its message. The table refuses a zero
	// width, height, field of view or aspect, a zero near, and a near equal to or beyond far.
	const struct { const char* name; std::function<void()> call; const char* message; } cases[] = {
		{ "ortho near = far", []{ Matrix::ortho(-1, 1, -1, 1, 2, 2); }, "Matrix::ortho" },
		{ "ortho left = right", []{ Matrix::ortho(1, 1, -1, 1, 0, 2); }, "Matrix::ortho" },
		{ "ortho_symmetric width 0", []{ Matrix::ortho_symmetric(0, 1); }, "Matrix::ortho" },
		{ "ortho_origin_top_left height 0", []{ Matrix::ortho_origin_top_left(1, 0); }, "Matrix::ortho" },
		{ "frustum near = far", []{ Matrix::frustum(-1, 1, -1, 1, 2, 2); }, "Matrix::frustum" },
		{ "frustum near 0", []{ Matrix::frustum(-1, 1, -1, 1, 0, 2); }, "Matrix::frustum" },
		{ "frustum bottom = top", []{ Matrix::frustum(-1, 1, 1, 1, 1, 2); }, "Matrix::frustum" },
		{ "frustum_symmetric far below near", []{ Matrix::frustum_symmetric(1, 1, 3, 2); }, "Matrix::frustum" },
		{ "perspective fov 0", []{ Matrix::perspective(0, 1, 1, 2); }, "Matrix::frustum" },
		{ "perspective aspect 0", []{ Matrix::perspective(1, 0, 1, 2); }, "Matrix::frustum" },
		{ "NaN passes the checks", [nan]{ Matrix::frustum(-1, 1, -1, 1, nan, 2); }, "nothing thrown" } };
	for(const auto& c: cases)
		EXPECT_EQ(thrown_message(c.call), c.message) << c.name;
}
