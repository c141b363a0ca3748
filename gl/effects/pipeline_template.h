// The data-file description of a pipeline: passes by name and post-processors as templates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ref_ptr.h"
#include "datafile/object_loader.h"
#include "gl/blend_factor.h"
#include "gl/post_processor.h"
#include "gl/predicate.h"

namespace Vyn::GL {

class Blend;
class DepthTest;
class Lighting;

/* Filled once by its loader, then only read.  Pipelines built from it point
at its passes' lighting, depth-test and blend objects, so it must outlive
them. */
class PipelineTemplate
{
public:
	struct Pass;
	class Loader;

private:
	bool hdr = false;
	unsigned required_multisample = 0;
	unsigned maximum_multisample = 0;
	std::vector<Pass> passes;
	std::vector<std::unique_ptr<PostProcessor::Template>> postprocessors;

public:
	PipelineTemplate();
	~PipelineTemplate();

	bool get_hdr() const { return hdr; }
	// The smallest sample count the pipeline accepts.
	unsigned get_required_multisample() const { return required_multisample; }
	// The largest sample count it asks for.
	unsigned get_maximum_multisample() const { return maximum_multisample; }
	const std::vector<Pass>& get_passes() const { return passes; }
	const std::vector<std::unique_ptr<PostProcessor::Template>>& get_postprocessors() const { return postprocessors; }
};

/* Each state is null, owned (written inline), or shared and held with the
keep flag (a collection item or one of the shared states). */
struct PipelineTemplate::Pass
{
	class Loader;

	// Empty for the default pass.
	std::string tag;
	RefPtr<const Lighting> lighting;
	RefPtr<const DepthTest> depth_test;
	RefPtr<const Blend> blend;
	// The name a builder binds a renderable to.
	std::string renderable;
};

/* "ambient_occlusion", "bloom" and "colorcurve" blocks, "hdr", "multisample"
with one value or the required and the maximum count, and "pass" with the tag
and the renderable name.  With a collection a pass can name a lighting
item. */
class PipelineTemplate::Loader: public DataFile::CollectionObjectLoader<PipelineTemplate>
{
public:
	explicit Loader(PipelineTemplate& tmpl);
	Loader(PipelineTemplate& tmpl, DataFile::Collection& collection);

private:
	void init();
	template<typename T>
	void postprocessor();
	void multisample(unsigned samples);
	void multisample_range(unsigned required, unsigned maximum);
	void pass(const std::string& tag, const std::string& renderable);
};

/* "blend" with two factor names (a new state with ADD) or the name of a
shared state ("alpha", "additive", "additive_alpha"); "depth_test" with a
comparison name (a new state with depth writes) or "lequal"; "lighting" by
collection name or inline.  An unknown shared name throws key_error; a
lighting name without a collection throws DataFile::no_collection.  A later
statement replaces the earlier state. */
class PipelineTemplate::Pass::Loader: public DataFile::CollectionObjectLoader<PipelineTemplate::Pass>
{
public:
	explicit Loader(Pass& pass);
	Loader(Pass& pass, DataFile::Collection& collection);

private:
	void init();
	void blend(BlendFactor source, BlendFactor destination);
	void blend_predefined(const std::string& name);
	void depth_test(Predicate compare);
	void depth_test_predefined(const std::string& name);
	void lighting(const std::string& name);
	void lighting_inline();
};

} // namespace Vyn::GL
