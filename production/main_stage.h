// The production's stage: a scene filled by the sequence, shadowed, over a background, under the fade overlay.
#pragma once

#include <string>

#include "demoscene/beat_counter.h"
#include "demoscene/stage.h"
#include "gl/object_instance.h"
#include "gl/simple_scene.h"
#include "production/shadow_map.h"

namespace Vyn::DemoScene { class Resources; }

namespace Vyn::GL {
class Light;
class PipelineTemplate;
class PostProcessor;
} // namespace Vyn::GL

/* Pipelines come from "main.pipe", whose passes draw the renderable names
"background" (the object "background.object", unshadowed) and "scene" (the
scene through its shadow map of size 4096, lit by light 0 of the template's
first lighting); the overlay is appended to each.  The collection's items and
the overlay must outlive the stage. */
class MainStage: public Vyn::DemoScene::Stage
{
protected:
	const Vyn::GL::PipelineTemplate* pipeline_template;
	Vyn::GL::ObjectInstance background;
	Vyn::GL::PostProcessor& overlay;
	Vyn::GL::SimpleScene scene;
	ShadowMap shadow_map;
	Vyn::DemoScene::BeatCounter beat_counter;

public:
	/* Throws the collection's lookup failures for "main.pipe" and
	"background.object", the errors of find_light and those of the beat
	counter. */
	MainStage(Vyn::DemoScene::Resources& resources, Vyn::GL::PostProcessor& overlay);

	/* Light 0 of the first pass, in pass order, that has a lighting.
	std::logic_error "no light found" when no pass has a lighting or the
	first lighting has no light 0. */
	static const Vyn::GL::Light& find_light(const Vyn::GL::PipelineTemplate& tmpl);

	// The bar and beat text, for the sequencer's static actions.
	Vyn::DemoScene::BeatCounter& get_beat_counter() { return beat_counter; }

	// Publishes the scene as a GL::Scene* under prefix + "scene"; no camera.
	void add_things(Vyn::DemoScene::Demo::ThingMap& things, const std::string& prefix) override;
	/* Throws key_error when the template lacks the name "background" or
	"scene". */
	void setup_view(Vyn::GL::View& view) override;
};
