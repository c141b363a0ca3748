// The stage's camera and its pipeline per view.
#include "demoscene/stage.h"

#include <stdexcept>

#include "gl/pipeline.h"

namespace Vyn::DemoScene {

Stage::Stage() = default;

Stage::~Stage() = default;

void Stage::add_things(Demo::ThingMap& things, const std::string& prefix)
{
	things[prefix+"camera"] = Variant(static_cast<GL::Placeable*>(&camera));
}

// The lens is taken whole: one setter at a time would pass through mixtures of
// both lenses, such as an orthographic projection without a height.
void Stage::set_camera(const GL::Camera& source)
{
	GL::Camera copy = source;
	copy.set_aspect_ratio(camera.get_aspect_ratio());
	const GL::Camera::Vector2& offset = camera.get_frustum_offset();
	copy.set_frustum_offset(offset[0], offset[1]);
	copy.set_frustum_rotation(camera.get_frustum_rotation());
	camera = copy;
}

void Stage::prepare_for(GL::View& view)
{
	if(pipeline && last_view==&view)
		return;
	if(pipeline)
		replaced_pipelines.push_back(std::move(pipeline));
	setup_view(view);
	if(!pipeline)
		throw std::logic_error("null pipeline");
	last_view = &view;
}

} // namespace Vyn::DemoScene
