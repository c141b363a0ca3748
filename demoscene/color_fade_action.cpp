// Colour blending over a segment, on the smoothstep curve.
#include "demoscene/color_fade_action.h"

namespace Vyn::DemoScene {

namespace {

// Alpha is left alone, so only the colour channels follow the other end.
void copy_rgb(GL::Color& to, const GL::Color& from)
{
	to.r = from.r;
	to.g = from.g;
	to.b = from.b;
}

} // namespace

ColorFadeAction::ColorFadeAction(const GL::Color& end_color_):
	InterpolationAction(smoothstep_mode),
	end_color(end_color_)
{ }

void ColorFadeAction::start(float beat, float length)
{
	start_color = get_color();
	if(start_color.a==0)
		copy_rgb(start_color, end_color);
	// Runs after the start colour has been filled in, so when both are transparent both keep the
	// end colour's red, green and blue.
	if(end_color.a==0)
		copy_rgb(end_color, start_color);
	InterpolationAction::start(beat, length);
}

void ColorFadeAction::interpolate(float value, float)
{
	const float keep = 1-value;
	// A value of 0.25 mixes three parts start with one part end in every channel, alpha included.
	set_color(GL::Color(keep*start_color.r+value*end_color.r, keep*start_color.g+value*end_color.g,
		keep*start_color.b+value*end_color.b, keep*start_color.a+value*end_color.a));
}

} // namespace Vyn::DemoScene
