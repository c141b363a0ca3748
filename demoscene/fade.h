// The sequence action that fades an overlay's colour.
#pragma once

#include "datafile/object_loader.h"
#include "demoscene/color_fade_action.h"
#include "demoscene/fade_overlay.h"

namespace Vyn::DemoScene {

// Blends the overlay from its colour at the segment's start to the target
// colour, (0, 0, 0, 0) unless given.
class FadeOverlay::Fade: public ColorFadeAction
{
public:
	/* "overlay" NAME: the demo's thing of that name, added as a FadeOverlay*
	(key_error, type_mismatch otherwise); "color" R G B A: the target
	colour. */
	class Loader: public DataFile::DerivedObjectLoader<Fade, Action::Loader>
	{
	public:
		Loader(Fade& fade, Demo& demo);

	private:
		void overlay(const std::string& name);
		void color(float r, float g, float b, float a);
	};

private:
	FadeOverlay* overlay = nullptr;

public:
	Fade();
	Fade(FadeOverlay& overlay, const GL::Color& color);

	// Throws std::logic_error "null overlay".
	void validate() const override;

protected:
	const GL::Color& get_color() const override;
	void set_color(const GL::Color& color) override;
};

} // namespace Vyn::DemoScene
