/*
 * Keeps the members in a set ordered by address and draws them in the order of a vector cache.
 * Adding extends the cache, removing empties it, and refresh_cache rebuilds it from the set before
 * a frame or a render uses it.
 */
#include "gl/simple_scene.h"

#include "gl/renderer.h"

namespace Vyn::GL {

void SimpleScene::add(Renderable& renderable)
{
	// A member is appended only when it is new and the cache is non-empty; an empty cache picks it
	// up on rebuild, so appending then would list it twice.
	if(renderables.insert(&renderable).second && !cache.empty())
		cache.push_back(&renderable);
}

void SimpleScene::remove(Renderable& renderable)
{
	renderables.erase(&renderable);
	cache.clear();
}

void SimpleScene::refresh_cache() const
{
	if(cache.empty())
		cache.assign(renderables.begin(), renderables.end());
}

void SimpleScene::setup_frame(Renderer& renderer)
{
	refresh_cache();
	for(Renderable* renderable: cache)
		renderable->setup_frame(renderer);
}

void SimpleScene::finish_frame()
{
	// The cache is used as it is: after a removal since setup_frame it is empty and no member is
	// told that the frame finished.
	for(Renderable* renderable: cache)
		renderable->finish_frame();
}

void SimpleScene::render(Renderer& renderer, const Tag& tag) const
{
	refresh_cache();
	// With no camera, culling is false and every member is passed to the renderer.
	const bool culling = prepare_culling(renderer);
	for(const Renderable* renderable: cache)
		if(!culling || !is_culled(*renderable))
			renderer.render(*renderable, tag);
}

} // namespace Vyn::GL
