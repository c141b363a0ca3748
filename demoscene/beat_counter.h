// The sequencer's position as bar and beat, in on-screen text.
#pragma once

#include "demoscene/action.h"
#include "gl/matrix.h"
#include "gl/renderable.h"
#include "gl/text.h"

namespace Vyn::DemoScene {

class Resources;

/* Shows "bar / beat" (four beats a bar, both from 0) for each whole beat the
sequencer reaches, centred on its placement and sitting on it.  Empty until
the first beat.  The font and technique are the resources' and must outlive
the counter. */
class BeatCounter: public GL::Renderable, public Action
{
protected:
	GL::Text text;
	GL::Matrix placement;

public:
	// Throws the resources' "no ui text technique", else "no ui font".
	explicit BeatCounter(const Resources& resources);

	void set_matrix(const GL::Matrix& matrix) { placement = matrix; }
	void render(GL::Renderer& renderer, const GL::Tag& tag) const override;

	// Always valid.
	void validate() const override { }
	void beat(int b) override;
};

} // namespace Vyn::DemoScene
