// Linear and smoothstep progress over a segment.
#include "demoscene/interpolation_action.h"

namespace Vyn::DemoScene {

namespace {

float smoothstep(float x)
{
	return x*x*(3-2*x);
}

} // namespace

InterpolationAction::InterpolationAction(int mode_):
	mode(mode_)
{ }

void InterpolationAction::start(float beat, float length_)
{
	start_beat = beat;
	length = length_;
	interpolate(0, 0);
}

void InterpolationAction::tick(float beat, float delta)
{
	if(length==0)
		return interpolate(1, 1);

	const float t = (beat-start_beat)/length;
	const float d = delta/length;
	if(mode!=smoothstep_mode)
		interpolate(t, d);
	else
	{
		// The delta is the change of the curve since the previous tick.
		const float value = smoothstep(t);
		interpolate(value, value-smoothstep(t-d));
	}
}

void InterpolationAction::end(float)
{
	interpolate(1, 0);
}

} // namespace Vyn::DemoScene
