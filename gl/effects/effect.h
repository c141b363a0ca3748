// The base of renderables that change how their content is drawn in chosen passes.
#pragma once

#include <set>

#include "gl/renderable.h"
#include "gl/tag.h"

namespace Vyn::GL {

/* Stands where its content would stand: matrix, bounding sphere and the frame
calls go to the content.  The content is not owned and must outlive the
effect.  A new effect is enabled for the default pass (the empty tag) only. */
class Effect: public Renderable
{
protected:
	Renderable& content;
	std::set<Tag> enabled_passes;

	explicit Effect(Renderable& content);

public:
	// A tag enabled already stays enabled once.
	void enable_for_pass(const Tag& tag);
	// Nothing for a tag not enabled.
	void disable_for_pass(const Tag& tag);

	const Matrix* get_matrix() const override { return content.get_matrix(); }
	const Bounds::Sphere* get_bounding_sphere() const override { return content.get_bounding_sphere(); }
	void setup_frame(Renderer& renderer) override { content.setup_frame(renderer); }
	void finish_frame() override { content.finish_frame(); }
};

} // namespace Vyn::GL
