// The production's application: the launcher with the production's resources and demo.
#include "production/velvetmoor2019_app.h"

#include "production/velvetmoor2019.h"

using namespace Vyn;

// The resources are opened from the pack before the UI font and technique are chosen from them.
Velvetmoor2019App::Velvetmoor2019App(int argc, char** argv):
	Launcher(argc, argv),
	resources("velvetmoor2019.qzt")
{
	resources.set_ui_resources("tessaro.font", "distancefield.tech");
}

Velvetmoor2019App::~Velvetmoor2019App()
{
	// The demo is deleted while the resources member still exists, because members are destroyed
	// only after this body runs.
	delete_demo();
}

DemoScene::Resources& Velvetmoor2019App::get_resources()
{
	return resources;
}

DemoScene::Demo* Velvetmoor2019App::create_demo()
{
	return new Velvetmoor2019(window, gl_context, resources);
}
