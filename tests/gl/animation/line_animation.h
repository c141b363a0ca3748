// Key frames placed along x and animations between them, for the tests of this folder.
#pragma once

#include "core/time_duration.h"
#include "gl/animation/animation.h"
#include "gl/animation/key_frame.h"

namespace Vyn::GL::Testing {

inline KeyFrame at_x(float x)
{
	KeyFrame keyframe;
	Transform transform;
	transform.set_position(Transform::Vector3(x, 0, 0));
	keyframe.set_transform(transform);
	return keyframe;
}

// x goes from 0 to `to` at constant speed; holds the key frames it borrows.
struct LineAnimation
{
	KeyFrame start;
	KeyFrame end;
	Animation animation;

	LineAnimation(float to, const Time::Duration& duration):
		start(at_x(0)),
		end(at_x(to))
	{
		animation.add_keyframe(Time::zero, start);
		animation.add_keyframe(duration, end);
	}
};

} // namespace Vyn::GL::Testing
