// The curves of an animation: values of time that drive a matrix or a uniform.
#pragma once

#include <vector>

#include "gl/animation/animation.h"
#include "gl/animation/bezier_spline.h"
#include "gl/animation/key_frame.h"
#include "gl/invalid_operation.h"
#include "gl/matrix.h"

namespace Vyn::GL {

// x is the animation time in seconds.
class Animation::Curve
{
protected:
	CurveTarget target;

public:
	explicit Curve(CurveTarget t): target(t) { }
	virtual ~Curve() = default;

	CurveTarget get_target() const { return target; }

	// Multiplies the matrix on the right by the value's factor.
	virtual void apply(float x, Matrix& matrix) const = 0;
	// Writes the component count and the value.
	virtual void apply(float x, KeyFrame::AnimatedUniform& uniform) const = 0;
};

/* The spline of N components from Bezier control points (BezierSpline).
A curve of no points has no value; one of a single point has no segments. */
template<unsigned N>
class Animation::ValueCurve: public Animation::Curve
{
	static_assert(N>=1 && N<=4);

public:
	using ControlPoint = typename BezierSpline<N>::ControlPoint;

private:
	BezierSpline<N> spline;

public:
	// std::invalid_argument "BezierSpline::BezierSpline" for a bad point count.
	ValueCurve(CurveTarget t, const std::vector<ControlPoint>& points): Curve(t), spline(points) { }

	/* POSITION translates, EULER rotates about z, then y, then x, SCALE
	scales.  Without points the matrix stays; a single point applies its
	value at every x.  Any other target, or N other than 3, is
	GL::invalid_operation "ValueCurve::apply" and the matrix stays. */
	void apply(float x, Matrix& matrix) const override;

	/* Size N and the first N values; zeros without segments.  The further
	values stay. */
	void apply(float x, KeyFrame::AnimatedUniform& uniform) const override;
};

template<unsigned N>
void Animation::ValueCurve<N>::apply(float x, Matrix& matrix) const
{
	if(N!=3 || target>SCALE)
		throw invalid_operation("ValueCurve::apply");
	if(spline.empty())
		return;

	typename BezierSpline<N>::Value value = (spline.get_n_segments() ? spline(x) : spline.get_start_value());
	if constexpr(N==3)
	{
		if(target==POSITION)
			matrix.translate(value);
		else if(target==EULER)
		{
			matrix.rotate(value[2], Matrix::Vector3(0, 0, 1));
			matrix.rotate(value[1], Matrix::Vector3(0, 1, 0));
			matrix.rotate(value[0], Matrix::Vector3(1, 0, 0));
		}
		else
			matrix.scale(value);
	}
}

template<unsigned N>
void Animation::ValueCurve<N>::apply(float x, KeyFrame::AnimatedUniform& uniform) const
{
	typename BezierSpline<N>::Value value = spline(x);
	uniform.size = N;
	for(unsigned i=0; i<N; ++i)
		uniform.values[i] = value[i];
}

} // namespace Vyn::GL
