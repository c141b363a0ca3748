// An action that blends a target's colour towards a given colour over its segment.
#pragma once

#include "demoscene/interpolation_action.h"
#include "gl/color.h"

namespace Vyn::DemoScene {

/* Each start takes the target's colour anew. A transparent start or end colour
(alpha 0) takes the other's red, green and blue, so fading in from or out to
transparency changes only the alpha. */
class ColorFadeAction: public InterpolationAction
{
protected:
	GL::Color start_color = GL::Color(1, 1, 1, 1);
	GL::Color end_color;

public:
	explicit ColorFadeAction(const GL::Color& end_color);

	void start(float beat, float length) override;

protected:
	void interpolate(float value, float delta) override;

	// The target's current colour.
	virtual const GL::Color& get_color() const = 0;
	virtual void set_color(const GL::Color& color) = 0;
};

} // namespace Vyn::DemoScene
