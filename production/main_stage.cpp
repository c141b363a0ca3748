// Building the main stage and its pipelines.
#include "production/main_stage.h"

#include <memory>
#include <stdexcept>

#include "demoscene/resources.h"
#include "gl/effects/pipeline_builder.h"
#include "gl/effects/pipeline_template.h"
#include "gl/lighting.h"
#include "gl/object.h"
#include "gl/pipeline.h"
#include "gl/post_processor.h"

using namespace Vyn;

namespace {

// Passed to the shadow map as its size.
constexpr unsigned shadow_map_size = 4096;

} // namespace

// Members are built in declaration order. pipeline_template is set before find_light dereferences
// it, and scene exists before shadow_map takes it.
MainStage::MainStage(DemoScene::Resources& resources, GL::PostProcessor& o):
	pipeline_template(&resources.get<GL::PipelineTemplate>("main.pipe")),
	background(resources.get<GL::Object>("background.object")),
	overlay(o),
	shadow_map(shadow_map_size, scene, find_light(*pipeline_template)),
	beat_counter(resources)
{
	GL::Matrix placement;
	placement.translate({ 0.0f, 20.0f, 4.0f });
	// 1.5707964 is π/2, about the x axis, applied after the translation.
	placement.rotate(1.5707964f, { 1.0f, 0.0f, 0.0f });
	beat_counter.set_matrix(placement);
	shadow_map.set_target({ 0.0f, 150.0f, 0.0f }, 200.0f);
}

const GL::Light& MainStage::find_light(const GL::PipelineTemplate& tmpl)
{
	// Passes are searched in template order; the break stops the search at the first lighting,
	// even when it lacks light 0.
	for(const GL::PipelineTemplate::Pass& pass: tmpl.get_passes())
		if(pass.lighting)
		{
			// Only the first lighting counts, with or without its light 0.
			if(const GL::Light* light = pass.lighting->get_light(0))
				return *light;
			break;
		}
	throw std::logic_error("no light found");
}

void MainStage::add_things(DemoScene::Demo::ThingMap& things, const std::string& prefix)
{
	// Stored as the base-class pointer, so whatever reads the thing gets a GL::Scene* and not a
	// SimpleScene*.
	things[prefix+"scene"] = Variant(static_cast<GL::Scene*>(&scene));
}

void MainStage::setup_view(GL::View& view)
{
	GL::PipelineBuilder builder(*pipeline_template);
	builder.set_renderable("background", &background);
	builder.set_renderable("scene", &shadow_map);
	// The scene is drawn only through shadow_map; a new view replaces the previous pipeline.
	pipeline.reset(builder.build(view));
	// The overlay is appended after build, so it follows every pass of the template.
	pipeline->add_postprocessor(overlay);
}
