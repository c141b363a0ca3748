// A piecewise cubic of N float components, made from Bezier control points.
#pragma once

#include <cmath>
#include <cstddef>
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
	// Per component, the coefficients of u³, u², u and 1.
	struct Segment
	{
		float coefficients[N][4];
	};

	// The start of every segment, then the end of the last.
	std::vector<float> knots;
	std::vector<Segment> segments;
	Value start_value;

public:
	/* No points make an empty spline; otherwise the count must be 1 + 3k
	with k ≤ max_segments, else std::invalid_argument
	"BezierSpline::BezierSpline".  A segment of zero length (or one too
	short for float coefficients) is the constant of its end point. */
	explicit BezierSpline(const std::vector<ControlPoint>& points);

	bool empty() const { return knots.empty(); }
	std::size_t get_n_segments() const { return segments.size(); }
	// The first point's value; zeros for an empty spline.
	const Value& get_start_value() const { return start_value; }

	/* Zeros without segments.  Otherwise the segment is the first whose end
	is not below x (at a knot the earlier one), the first before the start
	and the last after the end, which extrapolate their cubics. */
	Value operator()(float x) const;

private:
	static Segment make_segment(const ControlPoint* points);
};

template<unsigned N>
BezierSpline<N>::BezierSpline(const std::vector<ControlPoint>& points)
{
	if(points.empty())
		return;
	std::size_t n_segments = (points.size()-1)/3;
	if((points.size()-1)%3 || n_segments>max_segments)
		throw std::invalid_argument("BezierSpline::BezierSpline");

	knots.reserve(n_segments+1);
	segments.reserve(n_segments);
	start_value = points.front().value;
	knots.push_back(points.front().x);
	for(std::size_t j=0; j<n_segments; ++j)
	{
		segments.push_back(make_segment(&points[3*j]));
		knots.push_back(points[3*j+3].x);
	}
}

// The Bezier cubic in t ∈ [0, 1] in power form, then t = u / length.
template<unsigned N>
typename BezierSpline<N>::Segment BezierSpline<N>::make_segment(const ControlPoint* b)
{
	double length = static_cast<double>(b[3].x)-b[0].x;
	Segment segment;
	bool finite = true;
	for(unsigned i=0; i<N; ++i)
	{
		double b0 = b[0].value[i];
		double b1 = b[1].value[i];
		double b2 = b[2].value[i];
		double b3 = b[3].value[i];
		const double power[4] = { -b0+3*b1-3*b2+b3, 3*b0-6*b1+3*b2, -3*b0+3*b1, b0 };
		float* c = segment.coefficients[i];
		c[0] = power[0]/(length*length*length);
		c[1] = power[1]/(length*length);
		c[2] = power[2]/length;
		c[3] = power[3];
		for(unsigned k=0; k<4; ++k)
			finite = finite && std::isfinite(c[k]);
	}

	if(!finite)
		for(unsigned i=0; i<N; ++i)
		{
			float* c = segment.coefficients[i];
			c[0] = c[1] = c[2] = 0.0f;
			c[3] = b[3].value[i];
		}
	return segment;
}

template<unsigned N>
typename BezierSpline<N>::Value BezierSpline<N>::operator()(float x) const
{
	Value result;
	std::size_t count = segments.size();
	if(!count)
		return result;

	std::size_t j = 0;
	while(j+1<count && x>knots[j+1])
		++j;

	// Exact for float operands; the sums are formed in double.
	double u = static_cast<double>(x)-knots[j];
	const Segment& segment = segments[j];
	for(unsigned i=0; i<N; ++i)
	{
		const float* c = segment.coefficients[i];
		result[i] = ((c[0]*u+c[1])*u+c[2])*u+c[3];
	}
	return result;
}

} // namespace Vyn::GL
