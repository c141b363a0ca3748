/*
 * Checks Sphere::enclose_points on an empty range, on small sets with known spheres, and on 200
 * generated points. Centers and radii are compared within 1e-5, and every point must lie inside
 * the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/bounding_sphere.h"

using Vyn::Bounds::Sphere;
using Point = Vyn::LinAl::Vector<float, 3>;

namespace {

// Also requires the sphere to be non-empty.
void expect_sphere(const Sphere &s, const Point &center, float radius)
{
	for(unsigned i=0; i<3; ++i)
		EXPECT_NEAR(s.center[i], center[i], 1e-5f) << "component " << i;
	EXPECT_NEAR(s.radius, radius, 1e-5f);
	EXPECT_FALSE(s.empty);
}

}

// An empty range gives the empty flag with zero radius and a zero center.
TEST(BoundingSphereTest, NoPointsGiveEmptySphere)
{
	std::vector<Point> none;
	Sphere s = Sphere::enclose_points(none.begin(), none.end());
	EXPECT_TRUE(s.empty);
	EXPECT_EQ(s.radius, 0.0f);
	EXPECT_EQ(s.center[0], 0.0f);
}

TEST(BoundingSphereTest, SmallSets)
{
	struct Case { const char *name; std::vector<Point> points; Point center; float radius; };
	// A lone point yields the sphere whose diameter runs from the origin to it: (2,0,0) gives
	// center (1,0,0) and radius 1.
	const Case cases[] = {
		{ "opposite pair", { { 1, 0, 0 }, { -1, 0, 0 } }, { 0, 0, 0 }, 1 },
		{ "single point reaches from origin", { { 2, 0, 0 } }, { 1, 0, 0 }, 1 },
		{ "all at origin", { { 0, 0, 0 }, { 0, 0, 0 } }, { 0, 0, 0 }, 0 },
		// (0, 2.9, 0) lies outside the sphere on (3, 0, 0) and (-2, 0, 0);
		// the sphere grows towards it and keeps touching (-2, 0, 0).
		{ "grows for outlier", { { 3, 0, 0 }, { -2, 0, 0 }, { 0, 2.9f, 0 } },
			{ 0.4623836f, 0.2181749f, 0 }, 2.7213939f },
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.name);
		expect_sphere(Sphere::enclose_points(c.points.begin(), c.points.end()), c.center, c.radius);
	}
}

TEST(BoundingSphereTest, ContainsEveryPoint)
{
	std::vector<Point> points;
	for(int i=0; i<200; ++i)
		points.push_back({ std::sin(i*1.7f)*5, std::cos(i*0.3f)*3+1, std::sin(i*0.11f)*8-2 });
	Sphere s = Sphere::enclose_points(points.begin(), points.end());
	for(const Point &p: points)
	{
		float d2 = 0;
		for(unsigned i=0; i<3; ++i)
			d2 += (p[i]-s.center[i])*(p[i]-s.center[i]);
		// The 1.0001 factor allows for float rounding in the radius.
		EXPECT_LE(std::sqrt(d2), s.radius*1.0001f);
	}
}
