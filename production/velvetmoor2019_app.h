// The production's application: the launcher with the production's resources and demo.
#pragma once

#include "demoscene/launcher.h"
#include "production/resources.h"

/* The program's one application. The resources come from the "data"
directory or the pack "velvetmoor2019.qzt"; the countdown's and the beat
counter's font and technique are loaded at construction. */
class Velvetmoor2019App: public Vyn::DemoScene::Launcher<Velvetmoor2019App>
{
private:
	Resources resources;

public:
	/* Throws what the launcher throws, the resources' errors, and key_error
	when "tessaro.font" or "distancefield.tech" cannot be found. */
	Velvetmoor2019App(int argc, char** argv);
	// The demo and the countdown point into the resources: they go first.
	~Velvetmoor2019App() override;

	Vyn::DemoScene::Resources& get_resources() override;
	Vyn::DemoScene::Demo* create_demo() override;
};
