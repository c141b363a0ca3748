// Builds pipelines from a pipeline template, with renderables bound to its names.
#pragma once

#include <map>
#include <string>

namespace Vyn::GL {

class Framebuffer;
class Pipeline;
class PipelineTemplate;
class Renderable;
class View;

/* Every renderable name of the template's passes starts unbound; a pass
whose name is unbound at build time is left out.  The template and the
renderables are not owned; the template must outlive the pipelines built. */
class PipelineBuilder
{
private:
	const PipelineTemplate& tmpl;
	std::map<std::string, Renderable*> renderables;

public:
	explicit PipelineBuilder(const PipelineTemplate& tmpl);

	// Null unbinds.  A name that no pass uses throws key_error.
	void set_renderable(const std::string& name, Renderable* renderable);

	/* Sets hdr and multisampling, adds the passes of bound names in order and
	a new post-processor per template.  Throws invalid_operation
	"PipelineBuilder::build" before adding any pass when the GL offers fewer
	samples than the template requires; what the target rebuilds and the
	post-processor templates throw passes on, leaving the pipeline with what
	was added so far. */
	void build(Pipeline& pipeline) const;
	// New pipelines, owned by the caller; deleted again when filling throws.
	Pipeline* build(const View& view) const;
	Pipeline* build(unsigned width, unsigned height) const;
	Pipeline* build(const Framebuffer& framebuffer) const;
};

} // namespace Vyn::GL
