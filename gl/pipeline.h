// A frame of a scene as passes over renderables, then a chain of post-processors.
#pragma once

#include <list>
#include <memory>
#include <set>
#include <vector>

#include "core/non_copyable.h"
#include "core/ref_ptr.h"
#include "gl/render_target_format.h"
#include "gl/renderable.h"

namespace Vyn::GL {

class Blend;
class Camera;
class Clipping;
class DepthTest;
class Framebuffer;
class Lighting;
class PostProcessor;
class RenderTarget;
class View;

/* Drawn with the empty tag, the pipeline runs its passes in order, each with
its own tag, depth test, blend, lighting and clipping, over its own
renderable and the entries of its renderable list.  With post-processors the
passes draw into target 0 and the post-processors ping-pong between targets 0
and 1, the last one drawing into the framebuffer that was current at the
call; with multisampling the passes draw into a multisampled target that is
resolved into target 0 first.  Targets are remade only when the
post-processors, hdr or the sample count change: render allocates nothing.
Nothing but the targets and the post-processors added as owned is owned. */
class Pipeline: public Renderable, private NonCopyable
{
public:
	// One pass; the pointers are borrowed and may be null (no lighting, depth test, blend, clipping).
	class Pass
	{
	private:
		Tag tag;
		const Lighting* lighting = nullptr;
		const DepthTest* depth_test = nullptr;
		const Blend* blend = nullptr;
		const Clipping* clipping = nullptr;
		Renderable* renderable;

	public:
		Pass(const Tag& tag, Renderable* renderable);

		void set_lighting(const Lighting* lighting);
		void set_depth_test(const DepthTest* depth_test);
		void set_blend(const Blend* blend);
		void set_clipping(const Clipping* clipping);

		const Tag& get_tag() const { return tag; }
		const Lighting* get_lighting() const { return lighting; }
		const DepthTest* get_depth_test() const { return depth_test; }
		const Blend* get_blend() const { return blend; }
		const Clipping* get_clipping() const { return clipping; }
		Renderable* get_renderable() const { return renderable; }
	};

	// An entry of the renderable list: drawn in every pass when the tag set is empty, else only in its passes.
	struct Slot
	{
		Renderable* renderable;
		std::set<Tag> passes;

		explicit Slot(Renderable& renderable): renderable(&renderable) { }
	};

private:
	std::list<Pass> passes;
	Camera* camera = nullptr;
	std::vector<Slot> renderables;
	std::vector<RefPtr<PostProcessor>> postprocessors;
	unsigned width;
	unsigned height;
	bool hdr = false;
	unsigned samples = 0;
	std::unique_ptr<RenderTarget> target[2];
	std::unique_ptr<RenderTarget> multisample_target;

public:
	// No targets are made yet.
	Pipeline(unsigned width, unsigned height, bool hdr = false);
	// The framebuffer's size; hdr off.
	explicit Pipeline(const Framebuffer& framebuffer);
	// The view's size (a window view's is the window's now); hdr off.
	explicit Pipeline(const View& view);
	~Pipeline() override;

	// The pass stays valid while passes are added.
	Pass& add_pass(const Tag& tag, Renderable* renderable = nullptr);

	// An entry drawn in every pass; an existing entry of the renderable loses its pass set.
	void add_renderable(Renderable& renderable);
	// Adds the tag to the renderable's entry, appending an entry when there is none.
	void add_renderable_for_pass(Renderable& renderable, const Tag& tag);
	// The first entry of the renderable; nothing when there is none.
	void remove_renderable(Renderable& renderable);

	/* Append a post-processor, borrowed or owned, and make the targets it
	needs.  When a target cannot be made the post-processor is taken off
	again (an owned one deleted), the targets stay as they were and the error
	passes on. */
	void add_postprocessor(PostProcessor& postprocessor);
	void add_postprocessor_owned(PostProcessor* postprocessor);
	void add_postprocessor(PostProcessor* postprocessor, bool keep);

	/* Remake the targets with RGB16F colour (on) or RGB (off); nothing when
	unchanged.  When a target cannot be made the flag and every target stay
	as they were and the error passes on. */
	void set_hdr(bool hdr);
	/* Draw the passes into a target of that many samples (0: none); nothing
	when unchanged.  More than Renderbuffer::get_max_samples throws
	std::out_of_range; on any error the count and every target stay as they
	were. */
	void set_multisample(unsigned samples);

	void set_camera(Camera* camera);
	// One frame through a renderer of the camera: setup_frame, render with the empty tag, finish_frame.
	void render();

	unsigned get_width() const { return width; }
	unsigned get_height() const { return height; }
	bool get_hdr() const { return hdr; }
	unsigned get_samples() const { return samples; }
	const std::list<Pass>& get_passes() const { return passes; }
	const std::vector<Slot>& get_renderables() const { return renderables; }
	// Target 0 or 1, or the multisampled one; null until needed.
	const RenderTarget* get_target(unsigned index) const { return target[index].get(); }
	const RenderTarget* get_multisample_target() const { return multisample_target.get(); }

	// Every pass's renderable, then every entry's, once per appearance.
	void setup_frame(Renderer& renderer) override;
	void finish_frame() override;
	/* Draws nothing for a tag other than the empty one.  Afterwards the
	framebuffer current at the call is bound again and no depth test and no
	blend are bound.  Errors of the renderables and post-processors pass on. */
	void render(Renderer& renderer, const Tag& tag) const override;

private:
	enum RebuildMode
	{
		// Make what is missing.
		ADD_MISSING,
		// Also remake the multisampled target.
		REMAKE_MULTISAMPLE,
		// Remake every target.
		REMAKE_ALL
	};

	void append_postprocessor(const RefPtr<PostProcessor>& postprocessor);
	// Every target is made before any is replaced, so a failure changes nothing.
	void rebuild_targets(RebuildMode mode);
	RenderTargetFormat get_target_format() const;
	Slot* find_slot(const Renderable& renderable);

	static void set_environment(Renderer& renderer, const Lighting* lighting, const Clipping* clipping);
	void render_passes(Renderer& renderer) const;
	void prepare_postprocessing(Renderer& renderer) const;
	void postprocess(Renderer& renderer, const Framebuffer& output) const;
};

} // namespace Vyn::GL
