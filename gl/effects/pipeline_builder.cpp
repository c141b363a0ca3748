/*
 * Binds renderable names to pointers and turns a template into pipeline passes and
 * post-processors. The three build overloads make a pipeline and fill it through build(Pipeline&).
 */
#include "gl/effects/pipeline_builder.h"

#include <algorithm>
#include <memory>

#include "core/maputils.h"
#include "gl/effects/pipeline_template.h"
#include "gl/invalid_operation.h"
#include "gl/pipeline.h"
#include "gl/renderbuffer.h"

namespace Vyn::GL {

namespace {

Pipeline* filled(std::unique_ptr<Pipeline> pipeline, const PipelineBuilder& builder)
{
	// If build throws, the unique_ptr deletes the half-filled pipeline; only on success is it
	// handed to the caller.
	builder.build(*pipeline);
	return pipeline.release();
}

} // namespace

PipelineBuilder::PipelineBuilder(const PipelineTemplate& t):
	tmpl(t)
{
	for(const PipelineTemplate::Pass& pass: tmpl.get_passes())
		renderables[pass.renderable] = nullptr;
}

void PipelineBuilder::set_renderable(const std::string& name, Renderable* renderable)
{
	map_lookup(renderables, name) = renderable;
}

void PipelineBuilder::build(Pipeline& pipeline) const
{
	pipeline.set_hdr(tmpl.get_hdr());
	// E.g. a template allowing 2..8 on a GL offering 4 gets 4 samples; one requiring 8 there
	// throws.
	const unsigned samples = std::min(Renderbuffer::get_max_samples(), tmpl.get_maximum_multisample());
	if(tmpl.get_required_multisample()>samples)
		throw invalid_operation("PipelineBuilder::build");
	pipeline.set_multisample(samples);

	for(const PipelineTemplate::Pass& pass: tmpl.get_passes())
	{
		Renderable* renderable = map_lookup(renderables, pass.renderable);
		if(!renderable)
			continue;
		Pipeline::Pass& added = pipeline.add_pass(Tag(pass.tag), renderable);
		added.set_blend(pass.blend.get());
		added.set_depth_test(pass.depth_test.get());
		added.set_lighting(pass.lighting.get());
	}

	for(const auto& postprocessor: tmpl.get_postprocessors())
		pipeline.add_postprocessor_owned(postprocessor->create(pipeline.get_width(), pipeline.get_height()));
}

Pipeline* PipelineBuilder::build(const View& view) const
{
	return filled(std::make_unique<Pipeline>(view), *this);
}

Pipeline* PipelineBuilder::build(unsigned width, unsigned height) const
{
	return filled(std::make_unique<Pipeline>(width, height, false), *this);
}

Pipeline* PipelineBuilder::build(const Framebuffer& framebuffer) const
{
	return filled(std::make_unique<Pipeline>(framebuffer), *this);
}

} // namespace Vyn::GL
