/*
 * Tests BezierSpline evaluation. A spline takes 3n+1 control points, with each segment using four
 * consecutive points, and only the x of the knots, every third point, places the segments.
 * points() builds one-component control points, and reference() evaluates one segment
 * independently with de Casteljau in double precision for comparison. The cases cover straight
 * lines, flat ends, which segment owns a knot, knots that go backward, zero-length segments,
 * precision away from zero, several components and the limits on point count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

#include "gl/animation/bezier_spline.h"

namespace {

using Spline1 = Vyn::GL::BezierSpline<1>;
using Spline3 = Vyn::GL::BezierSpline<3>;
using Point1 = Spline1::ControlPoint;

// One component; the x of inner points is ignored, so it is written as 0.
std::vector<Point1> points(std::initializer_list<std::pair<float, float>> list)
{
	std::vector<Point1> result;
	for(const auto& p: list)
		result.push_back(Point1{ p.first, Spline1::Value(p.second) });
	return result;
}

float at(const Spline1& spline, float x)
{
	return spline(x)[0];
}

// de Casteljau in double precision over the segment's own parameter.
double reference(const std::vector<Point1>& p, std::size_t segment, double x)
{
	const Point1* b = &p[3*segment];
	// Maps x to t over the segment's knots; the cast makes the span and the division double.
	double t = (x-b[0].x)/(static_cast<double>(b[3].x)-b[0].x);
	double v[4] = { b[0].value[0], b[1].value[0], b[2].value[0], b[3].value[0] };
	// Each level blends neighbouring values at t, leaving the curve value in v[0] after three
	// levels.
	for(unsigned level=3; level>0; --level)
		for(unsigned i=0; i<level; ++i)
			v[i] = v[i]*(1-t)+v[i+1]*t;
	return v[0];
}

} // namespace

TEST(BezierSpline, EvenlySpacedValuesMakeAStraightLine)
{
	const Spline1 line(points({ { 0, 0 }, { 0, 2 }, { 0, 4 }, { 2, 6 } }));
	EXPECT_FLOAT_EQ(at(line, 1), 3);
	EXPECT_FLOAT_EQ(at(line, -1), -3);
	EXPECT_FLOAT_EQ(at(line, 3), 9);
}

TEST(BezierSpline, RepeatedEndValuesGiveFlatEnds)
{
	const Spline1 ease(points({ { 0, 0 }, { 0, 0 }, { 0, 6 }, { 2, 6 } }));
	// At the midpoint: (0 + 3·0 + 3·6 + 6)/8 = 3.
	EXPECT_FLOAT_EQ(at(ease, 1), 3);
	const float h = 1e-3f;
	EXPECT_NEAR((at(ease, h)-at(ease, 0))/h, 0, 1e-2);
	EXPECT_NEAR((at(ease, 2)-at(ease, 2-h))/h, 0, 1e-2);
}

TEST(BezierSpline, AKnotBelongsToTheSegmentThatEndsThere)
{
	// The second segment has no length, so it shows whenever it is picked.
	const Spline1 spline(points({ { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 3 }, { 0, 5 }, { 0, 7 }, { 1, 10 } }));
	// x = 1 ends the first segment, which rises 0 to 3. Just past it, the zero-length second
	// segment's end value 10 applies, and it also applies far to the right. To the left, the first
	// segment continues to -3.
	EXPECT_FLOAT_EQ(at(spline, 1), 3);
	EXPECT_FLOAT_EQ(at(spline, 1.0001f), 10);
	EXPECT_FLOAT_EQ(at(spline, 50), 10);
	EXPECT_FLOAT_EQ(at(spline, -1), -3);

	const Spline1 two(points({ { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 3 }, { 0, 3 }, { 0, 3 }, { 3, 3 } }));
	// Here the second segment spans [1, 3] and is constant at 3, so its knot at 1 and any point
	// inside it give 3.
	EXPECT_FLOAT_EQ(at(two, 1), 3);
	EXPECT_FLOAT_EQ(at(two, 2), 3);
	EXPECT_FLOAT_EQ(at(two, 0.5f), 1.5f);
}

TEST(BezierSpline, KnotsThatGoBackStopTheSearchAtTheFirstOneNotExceeded)
{
	// Segments from 0 to 2 (constant 1), back to 1 (4 at 1.5), then on to 3.
	const Spline1 spline(points({ { 0, 1 }, { 0, 1 }, { 0, 1 }, { 2, 1 },
		{ 0, 5 }, { 0, 5 }, { 1, 1 }, { 0, 1 }, { 0, 1 }, { 3, 1 } }));
	// The second segment would give 4 at 1.5, since t = 0.5 gives (1+15+15+1)/8. The knot at 2 is
	// not exceeded, so the first segment answers with 1. At 2.5 both earlier knots are exceeded,
	// and the third segment gives 1.
	EXPECT_FLOAT_EQ(at(spline, 1.5f), 1);
	EXPECT_FLOAT_EQ(at(spline, 2.5f), 1);
}

TEST(BezierSpline, AZeroLengthSegmentGivesItsEndValueEverywhere)
{
	// Both knots are at 1, so the segment has no length and yields its end value 9 everywhere.
	const Spline1 spline(points({ { 1, 0 }, { 0, 5 }, { 0, 7 }, { 1, 9 } }));
	for(float x: { -1.0f, 1.0f, 2.0f })
		EXPECT_EQ(at(spline, x), 9) << x;
}

TEST(BezierSpline, KeepsItsPrecisionFarFromZero)
{
	// An ease over [60.3, 61].
	const Spline1 ease(points({ { 60.3f, 0 }, { 0, 0 }, { 0, 1 }, { 61, 1 } }));
	EXPECT_NEAR(at(ease, 60.3f), 0, 1e-6);
	EXPECT_NEAR(at(ease, 61), 1, 1e-6);

	// A fixed seed makes the random control values repeatable across runs.
	std::mt19937 rng(26);
	std::uniform_real_distribution<float> value(-5, 5);
	std::vector<Point1> p;
	float x = 60;
	p.push_back(Point1{ x, Spline1::Value(value(rng)) });
	for(unsigned segment=0; segment<40; ++segment)
	{
		x += 0.3f;
		p.push_back(Point1{ 0, Spline1::Value(value(rng)) });
		p.push_back(Point1{ 0, Spline1::Value(value(rng)) });
		p.push_back(Point1{ x, Spline1::Value(value(rng)) });
	}
	const Spline1 spline(p);
	for(std::size_t segment=0; segment<40; ++segment)
		for(float t: { 0.0f, 0.25f, 0.5f, 0.9f, 1.0f })
		{
			const float xa = p[3*segment].x;
			const float xb = p[3*segment+3].x;
			// At t = 0 the previous segment answers, which ends at the same value.
			const float sample = (t==0.0f ? xa : xa+(xb-xa)*t);
			// The spline's float result must stay within 1e-4 of the double reference, even with
			// knots between 60 and 72.
			EXPECT_NEAR(at(spline, sample), reference(p, segment, sample), 1e-4) << segment << " " << t;
		}
}

TEST(BezierSpline, ComponentsAreIndependent)
{
	const std::vector<Spline3::ControlPoint> p = {
		{ 0, { 0, 1, 6 } }, { 0, { 2, 1, 4 } }, { 0, { 4, 1, 2 } }, { 2, { 6, 1, 0 } } };
	// Over [0, 2] at x = 1: component 0 runs 0 to 6, giving 3; component 1 stays at 1; component 2
	// runs 6 to 0, giving 3.
	const Spline3::Value v = Spline3(p)(1);
	EXPECT_FLOAT_EQ(v[0], 3);
	EXPECT_FLOAT_EQ(v[1], 1);
	EXPECT_FLOAT_EQ(v[2], 3);
}

TEST(BezierSpline, PointCountsMustBeOneMoreThanAMultipleOfThree)
{
	const Spline1 empty({});
	EXPECT_TRUE(empty.empty());
	// An empty spline evaluates to zero.
	EXPECT_EQ(at(empty, 1), 0);

	const Spline1 single(points({ { 1, 5 } }));
	EXPECT_FALSE(single.empty());
	EXPECT_EQ(single.get_n_segments(), 0u);
	EXPECT_EQ(single.get_start_value()[0], 5);
	// A single point has no segments, so evaluation gives 0, not its start value 5.
	EXPECT_EQ(at(single, 1), 0);

	// None of 2, 3, 5 or 8 is one more than a multiple of three, so each is refused with the
	// constructor's name.
	for(std::size_t count: { 2u, 3u, 5u, 8u })
		try
		{
			Spline1 spline{ std::vector<Point1>(count) };
			FAIL() << count << " points accepted";
		}
		catch(const std::invalid_argument& e)
		{
			EXPECT_STREQ(e.what(), "BezierSpline::BezierSpline");
		}
}

TEST(BezierSpline, HoldsAtMost65535Segments)
{
	// 65535 segments need 1+3·65535 points; x increases with the index so every knot moves
	// forward. Three more points make one segment too many.
	std::vector<Point1> p(1+3*Spline1::max_segments);
	for(std::size_t i=0; i<p.size(); ++i)
		p[i].x = i;
	EXPECT_EQ(Spline1(p).get_n_segments(), 65535u);

	p.resize(p.size()+3);
	EXPECT_THROW(Spline1{ p }, std::invalid_argument);
}
