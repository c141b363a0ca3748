/*
 * Reads a pipeline template from a data file. The top-level loader records hdr, the multisample
 * counts, the passes and one post-processor template per block. Each pass block is read by its own
 * loader into a local Pass before being appended. A pass's states are either made by the loader or
 * shared objects wrapped by shared().
 */
#include "gl/effects/pipeline_template.h"

#include "core/key_error.h"
#include "datafile/load_value.h"
#include "datafile/collection.h"
#include "gl/blend.h"
#include "gl/depth_test.h"
#include "gl/effects/ambient_occlusion.h"
#include "gl/effects/bloom.h"
#include "gl/effects/color_curve.h"
#include "gl/lighting.h"

namespace Vyn::GL {

namespace {

// A shared state, never deleted through the pointer.
template<typename T>
RefPtr<const T> shared(const T& object)
{
	RefPtr<const T> pointer(&object);
	pointer.keep();
	return pointer;
}

} // namespace

PipelineTemplate::PipelineTemplate() = default;

PipelineTemplate::~PipelineTemplate() = default;

PipelineTemplate::Loader::Loader(PipelineTemplate& tmpl):
	DataFile::CollectionObjectLoader<PipelineTemplate>(tmpl)
{
	// Both constructors register the same keywords; only the collection differs.
	init();
}

PipelineTemplate::Loader::Loader(PipelineTemplate& tmpl, DataFile::Collection& collection):
	DataFile::CollectionObjectLoader<PipelineTemplate>(tmpl, collection)
{
	init();
}

void PipelineTemplate::Loader::init()
{
	add("ambient_occlusion", &Loader::postprocessor<AmbientOcclusion>);
	add("bloom", &Loader::postprocessor<Bloom>);
	add("colorcurve", &Loader::postprocessor<ColorCurve>);
	add("hdr", &PipelineTemplate::hdr);
	add("multisample", &Loader::multisample);
	// Same keyword with one or two arguments; the argument count picks multisample or
	// multisample_range.
	add("multisample", &Loader::multisample_range);
	add("pass", &Loader::pass);
}

template<typename T>
void PipelineTemplate::Loader::postprocessor()
{
	// Owned by a unique_ptr until pushed, so a sub-block that fails to load leaves postprocessors
	// unchanged.
	auto tmpl = std::make_unique<typename T::Template>();
	typename T::Template::Loader loader(*tmpl);
	load_sub_with(loader);
	obj.postprocessors.push_back(std::move(tmpl));
}

void PipelineTemplate::Loader::multisample(unsigned samples)
{
	// One value sets required and maximum alike, e.g. 4 asks for exactly 4 samples.
	multisample_range(samples, samples);
}

void PipelineTemplate::Loader::multisample_range(unsigned required, unsigned maximum)
{
	obj.required_multisample = required;
	obj.maximum_multisample = maximum;
}

void PipelineTemplate::Loader::pass(const std::string& tag, const std::string& renderable)
{
	Pass loaded;
	loaded.tag = tag;
	loaded.renderable = renderable;
	// Hands the collection on only when this loader has one; without it a lighting name in the
	// pass throws.
	if(coll)
	{
		Pass::Loader loader(loaded, *coll);
		load_sub_with(loader);
	}
	else
	{
		Pass::Loader loader(loaded);
		load_sub_with(loader);
	}
	// Appended only after the whole sub-block has loaded, so a failing pass adds nothing.
	obj.passes.push_back(loaded);
}

PipelineTemplate::Pass::Loader::Loader(Pass& pass):
	DataFile::CollectionObjectLoader<Pass>(pass)
{
	init();
}

PipelineTemplate::Pass::Loader::Loader(Pass& pass, DataFile::Collection& collection):
	DataFile::CollectionObjectLoader<Pass>(pass, collection)
{
	init();
}

void PipelineTemplate::Pass::Loader::init()
{
	add("blend", &Loader::blend);
	add("blend", &Loader::blend_predefined);
	add("depth_test", &Loader::depth_test);
	add("depth_test", &Loader::depth_test_predefined);
	add("lighting", &Loader::lighting);
	add("lighting", &Loader::lighting_inline);
}

void PipelineTemplate::Pass::Loader::blend(BlendFactor source, BlendFactor destination)
{
	// Owned by the pass; unlike shared(), this RefPtr is not given keep.
	obj.blend = new Blend(source, destination);
}

void PipelineTemplate::Pass::Loader::blend_predefined(const std::string& name)
{
	if(name=="alpha")
		obj.blend = shared(Blend::alpha());
	else if(name=="additive")
		obj.blend = shared(Blend::additive());
	else if(name=="additive_alpha")
		obj.blend = shared(Blend::additive_alpha());
	else
		throw key_error(name);
}

void PipelineTemplate::Pass::Loader::depth_test(Predicate compare)
{
	obj.depth_test = new DepthTest(compare, true);
}

void PipelineTemplate::Pass::Loader::depth_test_predefined(const std::string& name)
{
	if(name!="lequal")
		throw key_error(name);
	obj.depth_test = shared(DepthTest::lequal());
}

void PipelineTemplate::Pass::Loader::lighting(const std::string& name)
{
	// The collection holds the item, so it is wrapped by shared().
	obj.lighting = shared(get_collection().get<Lighting>(name));
}

void PipelineTemplate::Pass::Loader::lighting_inline()
{
	auto loaded = std::make_unique<Lighting>();
	Lighting::Loader loader(*loaded);
	load_sub_with(loader);
	// Ownership moves to the RefPtr only after loading succeeds; a throw deletes the unfinished
	// lighting.
	obj.lighting = loaded.release();
}

} // namespace Vyn::GL
