/*
 * Renders passes into the current framebuffer or into offscreen targets, then runs post-processors
 * from target to target into the framebuffer that was current. Each pass sets its own depth test,
 * blend, lighting and clipping, and draws its renderable plus the registered renderables that take
 * its tag. Targets exist only as needed: target 0 for post-processing or multisampling, target 1
 * from two post-processors on, and the multisample target while samples is non-zero. Setters that
 * change these needs roll back if rebuild_targets throws.
 */
#include "gl/pipeline.h"

#include <algorithm>

#include <GL/gl.h>

#include "gl/blend.h"
#include "gl/depth_test.h"
#include "gl/framebuffer.h"
#include "gl/post_processor.h"
#include "gl/render_target.h"
#include "gl/renderer.h"
#include "gl/view.h"

namespace Vyn::GL {

Pipeline::Pass::Pass(const Tag& t, Renderable* r):
	tag(t),
	renderable(r)
{ }

void Pipeline::Pass::set_lighting(const Lighting* l)
{
	lighting = l;
}

void Pipeline::Pass::set_depth_test(const DepthTest* d)
{
	depth_test = d;
}

void Pipeline::Pass::set_blend(const Blend* b)
{
	blend = b;
}

void Pipeline::Pass::set_clipping(const Clipping* c)
{
	clipping = c;
}

Pipeline::Pipeline(unsigned w, unsigned h, bool d):
	width(w),
	height(h),
	hdr(d)
{ }

Pipeline::Pipeline(const Framebuffer& framebuffer):
	Pipeline(framebuffer.get_width(), framebuffer.get_height())
{ }

Pipeline::Pipeline(const View& view):
	Pipeline(view.get_width(), view.get_height())
{ }

Pipeline::~Pipeline() = default;

Pipeline::Pass& Pipeline::add_pass(const Tag& tag, Renderable* renderable)
{
	passes.emplace_back(tag, renderable);
	return passes.back();
}

Pipeline::Slot* Pipeline::find_slot(const Renderable& renderable)
{
	auto i = std::find_if(renderables.begin(), renderables.end(), [&](const Slot& slot) { return slot.renderable == &renderable; });
	return i == renderables.end() ? nullptr : &*i;
}

void Pipeline::add_renderable(Renderable& renderable)
{
	// Re-adding clears the tag set, and an empty set draws the renderable in every pass.
	if(Slot* slot = find_slot(renderable))
		slot->passes.clear();
	else
		renderables.emplace_back(renderable);
}

void Pipeline::add_renderable_for_pass(Renderable& renderable, const Tag& tag)
{
	Slot* slot = find_slot(renderable);
	if(!slot)
		slot = &renderables.emplace_back(renderable);
	// Tags accumulate, and a slot that drew in every pass becomes limited to this one tag.
	slot->passes.insert(tag);
}

void Pipeline::remove_renderable(Renderable& renderable)
{
	if(Slot* slot = find_slot(renderable))
		renderables.erase(renderables.begin() + (slot - renderables.data()));
}

void Pipeline::add_postprocessor(PostProcessor& postprocessor)
{
	RefPtr<PostProcessor> borrowed(&postprocessor);
	// Kept, so the pipeline refers to the caller's post-processor without owning it;
	// add_postprocessor_owned takes ownership instead.
	borrowed.keep();
	append_postprocessor(borrowed);
}

void Pipeline::add_postprocessor_owned(PostProcessor* postprocessor)
{
	append_postprocessor(RefPtr<PostProcessor>(postprocessor));
}

void Pipeline::add_postprocessor(PostProcessor* postprocessor, bool keep)
{
	if(keep)
		add_postprocessor(*postprocessor);
	else
		add_postprocessor_owned(postprocessor);
}

void Pipeline::append_postprocessor(const RefPtr<PostProcessor>& postprocessor)
{
	postprocessors.push_back(postprocessor);
	try
	{
		rebuild_targets(ADD_MISSING);
	}
	catch(...)
	{
		// Undone so the list never names a post-processor that its targets can't serve.
		postprocessors.pop_back();
		throw;
	}
}

void Pipeline::set_hdr(bool new_hdr)
{
	if(new_hdr == hdr)
		return;
	hdr = new_hdr;
	try
	{
		rebuild_targets(REMAKE_ALL);
	}
	catch(...)
	{
		// Restored so hdr still describes the targets, which a failed rebuild leaves unchanged.
		hdr = !new_hdr;
		throw;
	}
}

void Pipeline::set_multisample(unsigned new_samples)
{
	if(new_samples == samples)
		return;
	const unsigned old_samples = samples;
	samples = new_samples;
	try
	{
		rebuild_targets(REMAKE_MULTISAMPLE);
	}
	catch(...)
	{
		samples = old_samples;
		throw;
	}
}

RenderTargetFormat Pipeline::get_target_format() const
{
	// Colour in half-float when hdr is set, else plain RGB, plus depth.
	return ((RENDER_COLOR, hdr ? RGB16F : RGB), RENDER_DEPTH);
}

void Pipeline::rebuild_targets(RebuildMode mode)
{
	const RenderTargetFormat format = get_target_format();
	const bool remake_all = (mode == REMAKE_ALL);
	// ADD_MISSING only fills gaps; REMAKE_MULTISAMPLE also remakes or drops the multisample
	// target; REMAKE_ALL remakes or drops every target.
	const bool remake_multisample = (mode != ADD_MISSING);
	const bool needs_target0 = !postprocessors.empty() || samples;
	const bool needs_target1 = postprocessors.size() >= 2;

	// All targets are made into locals before any member changes, so a failed allocation leaves
	// the pipeline's targets as they were.
	std::unique_ptr<RenderTarget> made[2];
	std::unique_ptr<RenderTarget> made_multisample;
	if(needs_target0 && (remake_all || !target[0]))
		made[0] = std::make_unique<RenderTarget>(width, height, format);
	if(needs_target1 && (remake_all || !target[1]))
		made[1] = std::make_unique<RenderTarget>(width, height, format);
	if(samples && (remake_multisample || !multisample_target))
		made_multisample = std::make_unique<RenderTarget>(width, height, samples, format);

	// With REMAKE_ALL, an unneeded target is assigned its empty local and freed: for example, one
	// post-processor and no samples leaves target 1 null.
	for(unsigned i = 0; i < 2; ++i)
		if(made[i] || remake_all)
			target[i] = std::move(made[i]);
	// Likewise, setting samples to 0 drops the multisample target, because every mode except
	// ADD_MISSING reassigns it.
	if(made_multisample || remake_multisample)
		multisample_target = std::move(made_multisample);
}

void Pipeline::set_camera(Camera* c)
{
	camera = c;
}

void Pipeline::render()
{
	Renderer renderer(camera);
	setup_frame(renderer);
	// Uses the empty tag, since render(Renderer&, Tag) draws nothing for any other tag.
	render(renderer, Tag());
	finish_frame();
}

void Pipeline::setup_frame(Renderer& renderer)
{
	for(const Pass& pass: passes)
		if(pass.get_renderable())
			pass.get_renderable()->setup_frame(renderer);
	for(const Slot& slot: renderables)
		slot.renderable->setup_frame(renderer);
}

void Pipeline::finish_frame()
{
	for(const Pass& pass: passes)
		if(pass.get_renderable())
			pass.get_renderable()->finish_frame();
	for(const Slot& slot: renderables)
		slot.renderable->finish_frame();
}

void Pipeline::render(Renderer& renderer, const Tag& tag) const
{
	if(tag != Tag())
		return;

	// Taken before the scene target is bound, so post-processing ends in the framebuffer that was
	// current at the call.
	const Framebuffer& output = *Framebuffer::current();
	if(target[0])
	{
		// With multisampling, the scene goes into the multisample target, which is resolved into
		// target 0 afterwards.
		Framebuffer& scene = (samples ? multisample_target : target[0])->get_framebuffer();
		scene.bind();
		scene.clear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
	}

	render_passes(renderer);

	// No depth test or blend outlives the call: a pass without depth writes
	// would otherwise keep the next frame's clear from clearing depth.
	DepthTest::unbind();
	Blend::unbind();

	if(target[0])
	{
		prepare_postprocessing(renderer);
		postprocess(renderer, output);
	}
}

/* A state without lighting has its light uniforms cleared already; setting
null again would only scan the standard data for them, which allocates. */
void Pipeline::set_environment(Renderer& renderer, const Lighting* lighting, const Clipping* clipping)
{
	const Renderer::State& state = renderer.get_state();
	if(lighting || state.lighting)
		renderer.set_lighting(lighting);
	if(clipping || state.clipping)
		renderer.set_clipping(clipping);
}

void Pipeline::render_passes(Renderer& renderer) const
{
	for(const Pass& pass: passes)
	{
		// Every pass binds its own state or unbinds it, so a previous pass's depth test or blend
		// never carries over.
		if(const DepthTest* depth_test = pass.get_depth_test())
			depth_test->bind();
		else
			DepthTest::unbind();
		if(const Blend* blend = pass.get_blend())
			blend->bind();
		else
			Blend::unbind();
		set_environment(renderer, pass.get_lighting(), pass.get_clipping());

		// The pass's own renderable draws first, then every slot whose tag set is empty or
		// contains the pass's tag.
		if(pass.get_renderable())
			renderer.render(*pass.get_renderable(), pass.get_tag());
		for(const Slot& slot: renderables)
			if(slot.passes.empty() || slot.passes.count(pass.get_tag()))
				renderer.render(*slot.renderable, pass.get_tag());
	}
}

/* Resolves the multisampled scene.  Chains of three and more also give
target 1 the scene's depth, for the post-processors that draw into target 0
(see postprocess).  The post-processors draw full-screen quads without the
last pass's lighting and clip planes. */
void Pipeline::prepare_postprocessing(Renderer& renderer) const
{
	if(samples)
		target[0]->blit_from(*multisample_target);
	// From three post-processors on, step 1 draws into target 0, so target 0's depth is copied to
	// target 1 beforehand.
	if(postprocessors.size() >= 3)
		target[1]->get_framebuffer().blit_from(target[0]->get_framebuffer(), 0, 0, width, height, 0, 0, GL_DEPTH_BUFFER_BIT);
	set_environment(renderer, nullptr, nullptr);
}

void Pipeline::postprocess(Renderer& renderer, const Framebuffer& output) const
{
	if(postprocessors.empty())
	{
		/* Multisampling without post-processors shows the resolved scene.
		Only colour: the output's depth format may differ.  Blitting changes
		nothing of the output but its pending attachments, which are mutable. */
		const_cast<Framebuffer&>(output).blit_from(target[0]->get_framebuffer(), 0, 0, width, height, 0, 0, GL_COLOR_BUFFER_BIT);
		output.bind();
		return;
	}

	/* Every post-processor gets the scene's depth: target 0's, except where it
	draws into target 0, which must not be read from while drawn into; there
	target 1 holds a copy. */
	const std::size_t count = postprocessors.size();
	for(std::size_t i = 0; i < count; ++i)
	{
		const RenderTarget& source = *target[i % 2];
		// Odd steps that aren't the last draw into target 0: with three post-processors, step 1
		// reads target 1's colour and depth and draws into target 0, and step 2 reads target 0 and
		// draws to the output.
		const bool into_target0 = (i % 2 && i + 1 < count);
		// Intermediate steps alternate between the two targets, and the last step draws to the
		// output.
		if(i + 1 < count)
			target[1 - i % 2]->get_framebuffer().bind();
		else
			output.bind();
		const RenderTarget& depth_source = *target[into_target0 ? 1 : 0];
		postprocessors[i]->render(renderer, source.get_target_texture(RENDER_COLOR), depth_source.get_target_texture(RENDER_DEPTH));
	}
}

} // namespace Vyn::GL
