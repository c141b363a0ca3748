// Copying a resource camera into a stage, and its sequence-file statements.
#include "demoscene/set_camera.h"

#include <stdexcept>

#include "datafile/collection.h"

namespace Vyn::DemoScene {

Stage::SetCamera::SetCamera(Stage& stage_, const GL::Camera& camera_):
	stage(&stage_),
	camera(&camera_)
{ }

void Stage::SetCamera::validate() const
{
	if(!stage)
		throw std::logic_error("null stage");
	if(!camera)
		throw std::logic_error("null camera");
}

// Dereferences both pointers; SegmentLoader::action calls validate before scheduling the action,
// and validate rejects null ones.
void Stage::SetCamera::start(float, float)
{
	stage->set_camera(*camera);
}


Stage::SetCamera::Loader::Loader(SetCamera& action, Demo& demo_):
	DataFile::DerivedObjectLoader<SetCamera, Action::Loader>(action, demo_)
{
	add("camera", &Loader::camera);
	add("stage", &Loader::stage);
}

void Stage::SetCamera::Loader::camera(const std::string& name)
{
	// Keeps a pointer to the resources' camera, not a copy, so the camera is read when the action
	// starts rather than when the file is loaded.
	derived.camera = &demo.get_resources().get<GL::Camera>(name);
}

void Stage::SetCamera::Loader::stage(const std::string& name)
{
	derived.stage = demo.get_thing<Stage>(name);
}

} // namespace Vyn::DemoScene
