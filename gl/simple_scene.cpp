#include "gl/simple_scene.h"

namespace Vyn::GL {

void SimpleScene::add(Renderable& renderable)
{
	if(renderables.insert(&renderable).second && !cache.empty())
		cache.push_back(&renderable);
}

void SimpleScene::remove(Renderable& renderable)
{
	renderables.erase(&renderable);
	cache.clear();
}

void SimpleScene::refresh_cache()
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
	for(Renderable* renderable: cache)
		renderable->finish_frame();
}

} // namespace Vyn::GL
