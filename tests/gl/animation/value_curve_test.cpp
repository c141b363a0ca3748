/*
 * Checks Animation::ValueCurve. The tests cover how a curve's value at a given x multiplies a
 * matrix for position, scale and Euler targets, and how the curve fills a
 * KeyFrame::AnimatedUniform. Curves of the wrong size or target must throw without touching the
 * matrix. Single-point and empty curves hold their value for a matrix and give zeros for a
 * uniform.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gl/animation/value_curve.h"

namespace {

using Vyn::GL::Animation;
using Vyn::GL::KeyFrame;
using Vyn::GL::Matrix;
using Curve3 = Animation::ValueCurve<3>;
using Vector3 = Matrix::Vector3;

// A line from value a at 0 s to value b at 2 s.
std::vector<Curve3::ControlPoint> line(const Vector3& a, const Vector3& b)
{
	// Four control points with values at a, a+(b−a)/3, a+2(b−a)/3 and b; only the last point gets
	// x = 2. With a = (0, 0, 0) and b = (2, 4, 6), the tests expect (1, 2, 3) at x = 1.
	std::vector<Curve3::ControlPoint> p(4);
	for(unsigned i=0; i<4; ++i)
		for(unsigned c=0; c<3; ++c)
			p[i].value[c] = a[c]+(b[c]-a[c])*i/3;
	p[3].x = 2;
	return p;
}

// A non-identity base shows that apply multiplies onto the matrix from the right instead of
// replacing it.
const Matrix base = Matrix::translation(Vector3(5, 6, 7))*Matrix::rotation(0.4f, Vector3(1, 1, 0));

void expect_near(const Matrix& actual, const Matrix& expected)
{
	for(unsigned e=0; e<16; ++e)
		EXPECT_NEAR(actual[e], expected[e], 1e-5f) << "element " << e;
}

Matrix applied(const Animation::Curve& curve, float x)
{
	Matrix m = base;
	curve.apply(x, m);
	return m;
}

std::string apply_error(const Animation::Curve& curve)
{
	Matrix m = base;
	try
	{
		curve.apply(1, m);
	}
	catch(const Vyn::GL::invalid_operation& e)
	{
		// A throwing apply must leave the matrix exactly as it was.
		for(unsigned i=0; i<16; ++i)
			EXPECT_EQ(m[i], base[i]);
		return e.what();
	}
	// This text never matches an expected message, so a curve that fails to throw fails the
	// comparison.
	return "nothing thrown";
}

} // namespace

TEST(ValueCurve, MultipliesTheMatrixByItsTargetFactor)
{
	const auto points = line(Vector3(0, 0, 0), Vector3(2, 4, 6));
	const Vector3 half(1, 2, 3);

	expect_near(applied(Curve3(Animation::POSITION, points), 1), base*Matrix::translation(half));
	expect_near(applied(Curve3(Animation::SCALE, points), 1), base*Matrix::scaling(half));
	// The value's components are the x, y and z angles in radians, applied as z, then y, then x:
	// the same order the Transform tests expect.
	expect_near(applied(Curve3(Animation::EULER, points), 1), base
		*Matrix::rotation(3, Vector3(0, 0, 1))
		*Matrix::rotation(2, Vector3(0, 1, 0))
		*Matrix::rotation(1, Vector3(1, 0, 0)));
}

TEST(ValueCurve, OnlyThreeComponentMatrixTargetsApplyToAMatrix)
{
	const Animation::ValueCurve<1> one(Animation::POSITION, { { 0, { 1 } } });
	const Animation::ValueCurve<2> two(Animation::POSITION, { { 0, { 1, 2 } } });
	const Animation::ValueCurve<4> four(Animation::SCALE, { { 0, { 1, 2, 3, 4 } } });
	const Curve3 uniform(Animation::UNIFORM, line(Vector3(0, 0, 0), Vector3(1, 1, 1)));
	// Even with no points, a uniform target is refused for a matrix.
	const Curve3 empty_uniform(Animation::UNIFORM, {});
	const Animation::Curve* curves[] = { &one, &two, &four, &uniform, &empty_uniform };
	for(const Animation::Curve* curve: curves)
		EXPECT_EQ(apply_error(*curve), "ValueCurve::apply");
}

TEST(ValueCurve, WritesItsSizeAndValueIntoAUniform)
{
	const Curve3 curve(Animation::POSITION, line(Vector3(0, 0, 0), Vector3(2, 4, 6)));
	// Size 1 and the 9s show what apply overwrites: the size becomes 3, the first three values
	// change and the fourth keeps its 9.
	KeyFrame::AnimatedUniform uniform(1, 9, 9, 9, 9);
	curve.apply(1, uniform);
	EXPECT_EQ(uniform.size, 3u);
	EXPECT_FLOAT_EQ(uniform.values[0], 1);
	EXPECT_FLOAT_EQ(uniform.values[1], 2);
	EXPECT_FLOAT_EQ(uniform.values[2], 3);
	EXPECT_EQ(uniform.values[3], 9);
}

TEST(ValueCurve, ASinglePointHoldsThePlacementButGivesZeroUniforms)
{
	const Curve3 scale(Animation::SCALE, { { 1, { 2, 3, 4 } } });
	// One point at x = 1 gives its value before, at and after that x.
	for(float x: { -1.0f, 1.0f, 5.0f })
		expect_near(applied(scale, x), base*Matrix::scaling(Vector3(2, 3, 4)));

	const Animation::ValueCurve<2> uniform(Animation::UNIFORM, { { 1, { 2, 3 } } });
	KeyFrame::AnimatedUniform value(2, 7, 7, 7, 7);
	uniform.apply(1, value);
	// The uniform gets zero, not the single point's (2, 3).
	EXPECT_EQ(value.values[0], 0);
	EXPECT_EQ(value.values[1], 0);
}

TEST(ValueCurve, AnEmptyCurveLeavesTheMatrixAndGivesZeroUniforms)
{
	const Curve3 empty(Animation::EULER, {});
	expect_near(applied(empty, 1), base);

	KeyFrame::AnimatedUniform value(3, 7, 7, 7, 7);
	empty.apply(1, value);
	// The size is still set to the curve's three components.
	EXPECT_EQ(value.size, 3u);
	EXPECT_EQ(value.values[0], 0);
	EXPECT_EQ(value.values[2], 0);
}
