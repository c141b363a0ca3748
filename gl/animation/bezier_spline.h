// A piecewise cubic of N float components, made from Bezier control points.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <vector>

#include "core/vector.h"

namespace Vyn::GL {

/* Points 3j to 3j+3 make segment j, from the x of point 3j to the x of
point 3j+3; the x of the two inner points are not used.  Each segment keeps
its cubic in its own variable u = x − (segment start), so precision does not
depend on how far the curve lies from x = 0, and evaluation divides by
nothing. */
template<unsigned N>
class BezierSpline
{
public:
	using Value = LinAl::Vector<float, N>;

	struct ControlPoint
	{
		float x = 0.0f;
		Value value;
	};

	static constexpr std::size_t max_segments = 65535;

private:
	// Components padded to pairs, for evaluation in pairs.
	static constexpr unsigned padded = (N+1)/2*2;

	struct Segment
	{
		double start;
		// The coefficients of u³, u², u and 1, each for every component.
		double coefficients[4][padded];
	};

	// Knots are searched in blocks of this many.
	static constexpr std::size_t search_block = 8;

	std::vector<Segment> segments;
	/* The knots between segments, then +∞ up to a whole number of blocks
	(x never exceeds it). */
	std::vector<float> inner_knots;
	std::size_t n_inner_knots = 0;
	// Knots that never decrease (and hold no NaN) allow the counting search.
	bool ordered = true;
	bool has_points = false;
	Value start_value;

public:
	/* No points make an empty spline; otherwise the count must be 1 + 3k
	with k ≤ max_segments, else std::invalid_argument
	"BezierSpline::BezierSpline".  A segment of zero length (or one so short
	that its coefficients overflow) is the constant of its end point. */
	explicit BezierSpline(const std::vector<ControlPoint>& points);

	bool empty() const { return !has_points; }
	std::size_t get_n_segments() const { return segments.size(); }
	// The first point's value; zeros for an empty spline.
	const Value& get_start_value() const { return start_value; }

	/* Zeros without segments.  Otherwise the segment is the first whose end
	is not below x (at a knot the earlier one), the first before the start
	and the last after the end, which extrapolate their cubics. */
	Value operator()(float x) const;

private:
	static Segment make_segment(const ControlPoint* points);
	std::size_t find_segment(float x) const;
};

template<unsigned N>
BezierSpline<N>::BezierSpline(const std::vector<ControlPoint>& points)
{
	if(points.empty())
		return;
	std::size_t n_segments = (points.size()-1)/3;
	if((points.size()-1)%3 || n_segments>max_segments)
		throw std::invalid_argument("BezierSpline::BezierSpline");

	has_points = true;
	start_value = points.front().value;
	segments.reserve(n_segments);
	for(std::size_t j=0; j<n_segments; ++j)
	{
		const ControlPoint* b = &points[3*j];
		segments.push_back(make_segment(b));
		ordered = ordered && b[0].x<=b[3].x;
	}

	n_inner_knots = (n_segments ? n_segments-1 : 0);
	inner_knots.reserve(n_inner_knots+search_block);
	for(std::size_t j=1; j<=n_inner_knots; ++j)
		inner_knots.push_back(points[3*j].x);
	while(inner_knots.size()%search_block)
		inner_knots.push_back(std::numeric_limits<float>::infinity());
}

// The Bezier cubic in t ∈ [0, 1] in power form, then t = u / length.
template<unsigned N>
typename BezierSpline<N>::Segment BezierSpline<N>::make_segment(const ControlPoint* b)
{
	double length = static_cast<double>(b[3].x)-b[0].x;
	Segment segment = { b[0].x, { } };
	double (&c)[4][padded] = segment.coefficients;
	bool finite = true;
	for(unsigned i=0; i<N; ++i)
	{
		double b0 = b[0].value[i];
		double b1 = b[1].value[i];
		double b2 = b[2].value[i];
		double b3 = b[3].value[i];
		c[0][i] = (-b0+3*b1-3*b2+b3)/(length*length*length);
		c[1][i] = (3*b0-6*b1+3*b2)/(length*length);
		c[2][i] = (-3*b0+3*b1)/length;
		c[3][i] = b0;
		for(unsigned k=0; k<4; ++k)
			finite = finite && std::isfinite(c[k][i]);
	}

	if(!finite)
		for(unsigned i=0; i<N; ++i)
		{
			c[0][i] = c[1][i] = c[2][i] = 0.0;
			c[3][i] = b[3].value[i];
		}
	return segment;
}

template<unsigned N>
inline typename BezierSpline<N>::Value BezierSpline<N>::operator()(float x) const
{
	Value result;
	if(segments.empty())
		return result;

	const Segment& segment = segments[find_segment(x)];
	const double (&c)[4][padded] = segment.coefficients;
	// In double, exact for floats of comparable magnitude.
	double u = x-segment.start;
	double sum[padded];
#pragma GCC unroll 4
	for(unsigned i=0; i<padded; ++i)
		sum[i] = ((c[0][i]*u+c[1][i])*u+c[2][i])*u+c[3][i];
	for(unsigned i=0; i<N; ++i)
		result[i] = sum[i];
	return result;
}

/* Among ordered knots, those that x exceeds form a prefix, so counting them
all finds the segment that stopping at the first one that x does not exceed
finds.  The count has no branch to mispredict and runs block by block in
vector registers. */
template<unsigned N>
inline std::size_t BezierSpline<N>::find_segment(float x) const
{
	const float* knots = inner_knots.data();
	if(!ordered)
	{
		std::size_t j = 0;
		while(j<n_inner_knots && x>knots[j])
			++j;
		return j;
	}

	// At most 65534 inner knots: the counts fit in 32 bits.
	unsigned counts[search_block] = { };
	for(std::size_t b=0; b<inner_knots.size(); b+=search_block)
		for(std::size_t k=0; k<search_block; ++k)
			counts[k] += (x>knots[b+k]);
	unsigned j = 0;
	for(unsigned count: counts)
		j += count;
	return j;
}

} // namespace Vyn::GL
