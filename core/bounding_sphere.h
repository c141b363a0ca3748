// A sphere around a set of points, as used for the bounds of a model.
#pragma once

#include <cmath>
#include "core/vector.h"

namespace Vyn {
namespace Bounds {

struct Sphere
{
	using Point = LinAl::Vector<float, 3>;

	Point center;
	float radius = 0.0f;
	// True only for the sphere of no points.
	bool empty = true;

	/* A sphere containing every point of [begin, end) in one pass: it starts
	from the point farthest from the origin and the point farthest from that,
	then grows to take in each point outside it.  Not always the smallest. */
	template<typename Iter>
	static Sphere enclose_points(Iter begin, Iter end);

private:
	static float distance_squared(const Point &a, const Point &b)
	{
		float sum = 0.0f;
		for(unsigned i=0; i<3; ++i)
		{
			float d = a[i]-b[i];
			sum += d*d;
		}
		return sum;
	}

	template<typename Iter>
	static Point farthest_from(const Point &from, Iter begin, Iter end)
	{
		Point best;
		float best_distance = 0.0f;
		for(Iter i=begin; i!=end; ++i)
		{
			float d = distance_squared(*i, from);
			if(d>best_distance)
			{
				best = *i;
				best_distance = d;
			}
		}
		return best;
	}

	void grow_to(const Point &point)
	{
		float d = std::sqrt(distance_squared(point, center));
		float shift = (1.0f-radius/d)/2.0f;
		for(unsigned i=0; i<3; ++i)
			center[i] += (point[i]-center[i])*shift;
		radius = (d+radius)/2.0f;
	}
};

template<typename Iter>
Sphere Sphere::enclose_points(Iter begin, Iter end)
{
	Sphere sphere;
	if(begin==end)
		return sphere;

	Point a = farthest_from(Point(), begin, end);
	Point b = farthest_from(a, begin, end);
	for(unsigned i=0; i<3; ++i)
		sphere.center[i] = (a[i]+b[i])/2.0f;
	sphere.radius = std::sqrt(distance_squared(a, b))/2.0f;
	sphere.empty = false;

	for(Iter i=begin; i!=end; ++i)
		if(distance_squared(*i, sphere.center)>sphere.radius*sphere.radius)
			sphere.grow_to(*i);

	return sphere;
}

} // namespace Bounds
} // namespace Vyn
