// An action that turns its segment into a value running from 0 to 1.
#pragma once

#include "demoscene/action.h"

namespace Vyn::DemoScene {

/* interpolate gets (0, 0) at the start, the curve's value and its change since
the previous tick during the segment, (1, 1) for the tick of an instant and
(1, 0) at the end. */
class InterpolationAction: public Action
{
public:
	static constexpr int smoothstep_mode = 1;

protected:
	int mode;  // smoothstep_mode, or anything else for linear
	float start_beat = 0;
	float length = 0;

public:
	explicit InterpolationAction(int mode);

	void start(float beat, float length) override;
	void tick(float beat, float delta) override;
	void end(float beat) override;

protected:
	virtual void interpolate(float /*value*/, float /*delta*/) { }
};

} // namespace Vyn::DemoScene
