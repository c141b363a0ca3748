// The sequence action that gives a stage's camera the placement and lens of a camera from the resources.
#pragma once

#include "datafile/object_loader.h"
#include "demoscene/action.h"
#include "demoscene/stage.h"

namespace Vyn::DemoScene {

// At its start the stage's camera copies the camera (see Stage::set_camera).
class Stage::SetCamera: public Action
{
public:
	/* "camera" NAME: the GL::Camera of that name in the demo's resources
	(their lookup failure otherwise); "stage" NAME: the demo's thing of that
	name, added as a Stage* (key_error, type_mismatch otherwise). */
	class Loader: public DataFile::DerivedObjectLoader<SetCamera, Action::Loader>
	{
	public:
		Loader(SetCamera& action, Demo& demo);

	private:
		void camera(const std::string& name);
		void stage(const std::string& name);
	};

private:
	Stage* stage = nullptr;
	// The resources' item.
	const GL::Camera* camera = nullptr;

public:
	SetCamera() = default;
	SetCamera(Stage& stage, const GL::Camera& camera);

	// Throws std::logic_error "null stage", then "null camera".
	void validate() const override;
	void start(float beat, float length) override;
};

} // namespace Vyn::DemoScene
