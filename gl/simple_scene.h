// The scene the program fills: members drawn in address order, newcomers last.
#pragma once

#include <set>
#include <vector>

#include "gl/scene.h"

namespace Vyn::GL {

/* The drawing order is kept in a cache: address order of the members present
when it was last rebuilt, then members added since, in order of addition.  A
removal empties the cache; it is rebuilt before its next use. */
class SimpleScene: public Scene
{
private:
	std::set<Renderable*> renderables;
	// Rebuilt by render too, which is const.
	mutable std::vector<Renderable*> cache;

public:
	// Adding a member twice changes nothing.
	void add(Renderable& renderable) override;
	// Removing an absent member still empties the cache.
	void remove(Renderable& renderable) override;

	void setup_frame(Renderer& renderer) override;
	void finish_frame() override;
	/* Draws every member through the renderer, which skips those it
	excludes, and leaves out members outside the view volume of the
	renderer's camera (all are drawn without one). */
	void render(Renderer& renderer, const Tag& tag) const override;

	// Rebuilds the cache when it is empty.
	void refresh_cache() const;
};

} // namespace Vyn::GL
