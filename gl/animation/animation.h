// A timeline of key frames played through curves.
#pragma once

namespace Vyn::GL {

// So far only the types of its curves (gl/animation/value_curve.h).
class Animation
{
public:
	// What a curve drives: a factor of the placement matrix, or a uniform.
	enum CurveTarget
	{
		POSITION,
		EULER,
		SCALE,
		UNIFORM
	};

	class Curve;
	template<unsigned N>
	class ValueCurve;
};

} // namespace Vyn::GL
