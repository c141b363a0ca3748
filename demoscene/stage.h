// One scene set-up of a demo that a view can show: its camera and the pipeline built for the view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/non_copyable.h"
#include "demoscene/demo.h"
#include "gl/camera.h"

namespace Vyn::GL {
class Pipeline;
class View;
} // namespace Vyn::GL

namespace Vyn::DemoScene {

/* A subclass decides how the pipeline for a view is built. A pipeline
replaced by a later setup_view stays alive until the stage is destroyed,
since a view shown earlier may still draw it. Views showing the stage must
not outlive it. */
class Stage: private NonCopyable
{
public:
	class UseInView;
	class SetCamera;

protected:
	// Built by setup_view for last_view.
	std::unique_ptr<GL::Pipeline> pipeline;
	GL::Camera camera;
	GL::View* last_view = nullptr;

private:
	std::vector<std::unique_ptr<GL::Pipeline>> replaced_pipelines;

public:
	Stage();
	virtual ~Stage();

	// Publishes the camera as a GL::Placeable* under prefix + "camera",
	// replacing an entry of that name.
	virtual void add_things(Demo::ThingMap& things, const std::string& prefix);
	// Builds a new pipeline for the view and stores it in pipeline.
	virtual void setup_view(GL::View& view) = 0;

	/* Copies the source's placement, up direction and projection (field of
	view or orthographic height, and depth clip); the aspect ratio, frustum
	offset and rotation stay. Passes on std::invalid_argument from the
	camera's setters, with the camera unchanged. */
	void set_camera(const GL::Camera& source);

private:
	/* Builds the pipeline for the view unless it was built for it last.
	Throws std::logic_error "null pipeline" when setup_view builds none;
	last_view stays then. */
	void prepare_for(GL::View& view);
};

} // namespace Vyn::DemoScene
