// The fade action and its sequence-file statements.
#include "demoscene/fade.h"

#include <stdexcept>

#include "demoscene/demo.h"

namespace Vyn::DemoScene {

// The transparent default end makes the fade keep the overlay's red, green and blue and take only
// alpha to 0.
FadeOverlay::Fade::Fade():
	ColorFadeAction(GL::Color(0, 0, 0, 0))
{ }

FadeOverlay::Fade::Fade(FadeOverlay& target, const GL::Color& color):
	ColorFadeAction(color),
	overlay(&target)
{ }

void FadeOverlay::Fade::validate() const
{
	if(!overlay)
		throw std::logic_error("null overlay");
}

// Needs the overlay that validate checks for; both accessors use it directly.
const GL::Color& FadeOverlay::Fade::get_color() const
{
	return overlay->get_color();
}

void FadeOverlay::Fade::set_color(const GL::Color& color)
{
	overlay->set_color(color);
}


FadeOverlay::Fade::Loader::Loader(Fade& fade, Demo& demo_):
	DataFile::DerivedObjectLoader<Fade, Action::Loader>(fade, demo_)
{
	add("overlay", &Loader::overlay);
	add("color", &Loader::color);
}

void FadeOverlay::Fade::Loader::overlay(const std::string& name)
{
	// The pointer is replaced only when the lookup succeeds, since get_thing throws before the
	// assignment.
	derived.overlay = demo.get_thing<FadeOverlay>(name);
}

void FadeOverlay::Fade::Loader::color(float r, float g, float b, float a)
{
	// Replaces the end colour; the start colour is still read from the overlay at each start.
	derived.end_color = GL::Color(r, g, b, a);
}

} // namespace Vyn::DemoScene
