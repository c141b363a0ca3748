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

void Stage::set_camera(const GL::Camera& source)
{
	camera.set_from_matrix(source.get_matrix());
	camera.set_up_direction(source.get_up_direction());
	camera.set_field_of_view(source.get_field_of_view());
	camera.set_depth_clip(source.get_near_clip(), source.get_far_clip());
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
