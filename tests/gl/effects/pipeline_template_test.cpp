/*
 * Checks that PipelineTemplate's loader reads pipeline text, without a GL context. load parses
 * text into a new template, and error_of returns the error a text produces. The tests cover the
 * hdr and multisample statements, and passes whose blend and depth states are either shared by
 * quoted name or built from constants. They also cover lighting given inline or found in a
 * collection, and post-processor blocks kept in file order with their own keywords.
 */
#include "gl/effects/pipeline_template.h"

#include <gtest/gtest.h>

#include "datafile/collection.h"
#include "datafile/collection_item_type.h"
#include "gl/blend.h"
#include "gl/depth_test.h"
#include "gl/effects/ambient_occlusion.h"
#include "gl/effects/bloom.h"
#include "gl/effects/color_curve.h"
#include "gl/lighting.h"
#include "tests/gl/animation/load_text.h"

namespace {

namespace GL = Vyn::GL;
using GL::Testing::load_error;
using GL::Testing::load_text;

std::unique_ptr<GL::PipelineTemplate> load(const std::string& text)
{
	auto tmpl = std::make_unique<GL::PipelineTemplate>();
	GL::PipelineTemplate::Loader loader(*tmpl);
	load_text(loader, text);
	return tmpl;
}

std::string error_of(const std::string& text)
{
	GL::PipelineTemplate tmpl;
	GL::PipelineTemplate::Loader loader(tmpl);
	return load_error(loader, text);
}

TEST(PipelineTemplate, Multisampling)
{
	struct Case { const char* text; bool hdr; unsigned required; unsigned maximum; };
	// One number sets both required and maximum, and two numbers set them separately. A later
	// statement replaces an earlier one, so 8 followed by 2 4 gives 2 and 4.
	for(const Case& c: { Case{ "", false, 0, 0 }, Case{ "hdr true; multisample 4;", true, 4, 4 },
		Case{ "multisample 0 8;", false, 0, 8 }, Case{ "multisample 8; multisample 2 4;", false, 2, 4 } })
	{
		SCOPED_TRACE(c.text);
		const auto tmpl = load(c.text);
		EXPECT_EQ(tmpl->get_hdr(), c.hdr);
		EXPECT_EQ(tmpl->get_required_multisample(), c.required);
		EXPECT_EQ(tmpl->get_maximum_multisample(), c.maximum);
	}
}

TEST(PipelineTemplate, PassesShareOnlyTheSharedStates)
{
	const auto tmpl = load(
		"pass \"\" \"background\" { depth_test \"lequal\"; blend \"additive\"; };"
		" pass \"glow\" \"scene\" { blend \"additive\"; depth_test GREATER; };"
		" pass \"a\" \"scene\" { blend SRC_ALPHA ONE; blend \"alpha\"; };"
		" pass \"b\" \"scene\" { blend SRC_ALPHA ONE; };"
		" pass \"c\" \"scene\" { blend SRC_ALPHA ONE; blend \"additive_alpha\"; };");
	const auto& passes = tmpl->get_passes();
	ASSERT_EQ(passes.size(), 5u);
	EXPECT_EQ(passes[0].tag, "");
	EXPECT_EQ(passes[0].renderable, "background");
	EXPECT_EQ(passes[1].tag, "glow");
	// Quoted names resolve to shared objects, so both additive blends are the same object.
	EXPECT_EQ(passes[0].depth_test.get(), &GL::DepthTest::lequal());
	EXPECT_EQ(passes[0].blend.get(), &GL::Blend::additive());
	EXPECT_EQ(passes[1].blend.get(), &GL::Blend::additive());
	EXPECT_EQ(passes[0].lighting.get(), nullptr);

	ASSERT_NE(passes[1].depth_test.get(), nullptr);
	// An unquoted compare builds the pass's own depth test, which writes depth.
	EXPECT_NE(passes[1].depth_test.get(), &GL::DepthTest::lequal());
	EXPECT_EQ(passes[1].depth_test->get_compare(), GL::GREATER);
	EXPECT_TRUE(passes[1].depth_test->get_write());

	// A later statement replaces the earlier state.
	EXPECT_EQ(passes[2].blend.get(), &GL::Blend::alpha());
	EXPECT_EQ(passes[4].blend.get(), &GL::Blend::additive_alpha());
	// SRC_ALPHA ONE builds a blend owned by the pass, with the ADD equation, distinct from every
	// shared object.
	const GL::Blend* own = passes[3].blend.get();
	ASSERT_NE(own, nullptr);
	EXPECT_EQ(own->get_equation(), GL::ADD);
	EXPECT_EQ(own->get_source_factor(), GL::SRC_ALPHA);
	EXPECT_EQ(own->get_destination_factor(), GL::ONE);
	EXPECT_NE(own, &GL::Blend::additive_alpha());
	EXPECT_EQ(passes[3].depth_test.get(), nullptr);
}

TEST(PipelineTemplate, UnknownSharedStatesAreKeyErrors)
{
	for(const char* text: { "pass \"\" \"s\" { depth_test \"less\"; };", "pass \"\" \"s\" { blend \"multiply\"; };" })
	{
		SCOPED_TRACE(text);
		const std::string error = error_of(text);
		// Looks in the error for the unknown name this text uses, and for the word key.
		EXPECT_NE(error.find(std::string(text).find("less")!=std::string::npos ? "less" : "multiply"), std::string::npos)
			<< error;
		EXPECT_NE(error.find("key"), std::string::npos) << error;
	}
}

TEST(PipelineTemplate, LightingsInlineOrFromTheCollection)
{
	const auto inline_lighting = load("pass \"\" \"s\" { lighting { ambient 0.5 0.5 0.5; }; };");
	ASSERT_NE(inline_lighting->get_passes()[0].lighting.get(), nullptr);
	EXPECT_EQ(inline_lighting->get_passes()[0].lighting->get_ambient().r, 0.5f);

	// Without a collection, a quoted lighting name cannot be resolved, and the error names the
	// pass loader.
	EXPECT_NE(error_of("pass \"\" \"s\" { lighting \"sun.lightn\"; };").find("PipelineTemplate::Pass"), std::string::npos);

	Vyn::DataFile::Collection collection;
	// The suffix registers .lightn names as lightings, so the loader can look up sun.lightn.
	collection.add_type<GL::Lighting>().add_suffix(".lightn");
	collection.add("sun.lightn", new GL::Lighting);
	GL::PipelineTemplate tmpl;
	GL::PipelineTemplate::Loader loader(tmpl, collection);
	load_text(loader, "pass \"\" \"s\" { lighting \"sun.lightn\"; };");
	// Held with the keep flag: the collection deletes it, once.
	EXPECT_EQ(tmpl.get_passes()[0].lighting.get(), &collection.get<GL::Lighting>("sun.lightn"));
}

TEST(PipelineTemplate, PostProcessorsInFileOrder)
{
	const auto tmpl = load("bloom { radius 3; }; colorcurve { srgb; }; ambient_occlusion { samples 8; };");
	const auto& templates = tmpl->get_postprocessors();
	ASSERT_EQ(templates.size(), 3u);
	// Each block must produce a template of its own type, checked with dynamic_cast.
	const auto* bloom = dynamic_cast<const GL::Bloom::Template*>(templates[0].get());
	const auto* curve = dynamic_cast<const GL::ColorCurve::Template*>(templates[1].get());
	const auto* occlusion = dynamic_cast<const GL::AmbientOcclusion::Template*>(templates[2].get());
	ASSERT_TRUE(bloom && curve && occlusion);
	EXPECT_EQ(bloom->radius, 3.0f);
	EXPECT_TRUE(curve->srgb);
	EXPECT_EQ(occlusion->samples, 8u);

	for(const char* block: { "bloom", "colorcurve", "ambient_occlusion" })
	{
		SCOPED_TRACE(block);
		// Every block refuses a size divisor of 0 and names the keyword.
		EXPECT_NE(error_of(std::string(block)+" { size_divisor 0; };").find("size_divisor"), std::string::npos);
	}
}

} // namespace
