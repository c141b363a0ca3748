// Showing a stage in a view, and its sequence-file statements.
#include "demoscene/use_in_view.h"

#include <stdexcept>

#include "gl/pipeline.h"
#include "gl/view.h"

namespace Vyn::DemoScene {

Stage::UseInView::UseInView(GL::View& view_, Stage& stage_):
	view(&view_),
	stage(&stage_)
{ }

void Stage::UseInView::validate() const
{
	if(!view)
		throw std::logic_error("null view");
	if(!stage)
		throw std::logic_error("null stage");
}

void Stage::UseInView::start(float, float)
{
	// Must come before the two setters: prepare_for may replace stage->pipeline, and the view has
	// to receive the pipeline built for it.
	stage->prepare_for(*view);
	// The stage's own camera, which Stage::set_camera overwrites while keeping its aspect ratio
	// and frustum offset and rotation.
	view->set_camera(&stage->camera);
	// A raw pointer; the stage keeps ownership.
	view->set_content(stage->pipeline.get());
}


Stage::UseInView::Loader::Loader(UseInView& action, Demo& demo_):
	DataFile::DerivedObjectLoader<UseInView, Action::Loader>(action, demo_)
{
	add("stage", &Loader::stage);
	add("view", &Loader::view);
}

void Stage::UseInView::Loader::stage(const std::string& name)
{
	derived.stage = demo.get_thing<Stage>(name);
}

void Stage::UseInView::Loader::view(const std::string& name)
{
	derived.view = demo.get_thing<GL::View>(name);
}

} // namespace Vyn::DemoScene
