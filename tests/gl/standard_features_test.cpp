/*
 * Checks StandardFeatures under a faked context: the defaults it takes, the flag string that
 * create_flags builds from its switches, and its data-file loader. The fake context's GLSL version
 * decides the legacy default. load runs a text through a Parser and the features' Loader, which
 * apply statements in order, so a failing statement leaves the earlier ones applied and the later
 * ones not.
 */
#include <string>

#include <gtest/gtest.h>

#include "datafile/exceptions.h"
#include "datafile/parser.h"
#include "gl/program_builder.h"
#include "io/memory.h"
#include "tests/support/gl_fake_context.h"

using namespace Vyn;
using StandardFeatures = GL::ProgramBuilder::StandardFeatures;
using Vyn::Test::FakeGLContext;

namespace {

// The parser's source is named "standard"; load errors pass straight to the caller.
void load(StandardFeatures& features, const std::string& text)
{
	IO::Memory stream(text.data(), text.size());
	DataFile::Parser parser(stream, "standard");
	StandardFeatures::Loader loader(features);
	loader.load(parser);
}

TEST(StandardFeaturesTest, DefaultsFollowTheShadingLanguage)
{
	// Any GLSL below 1.30 makes legacy the default, and legacy on its own gives the flag "g".
	const struct { const char* glsl; bool legacy; } cases[] = {
		{ "1.30", false }, { "4.50", false }, { "1.20", true }, { "1.10", true } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.glsl);
		FakeGLContext context;
		context.glsl_version = c.glsl;
		StandardFeatures features;
		const bool legacy = c.legacy;
		EXPECT_EQ(features.legacy, legacy);
		EXPECT_EQ(features.create_flags(), legacy ? "g" : "");
		EXPECT_EQ(features.max_lights, 1u);
		EXPECT_EQ(features.max_clip_planes, 1u);
		EXPECT_FALSE(features.texture || features.material || features.lighting || features.skylight
			|| features.fog || features.specular || features.normal_map || features.shadow
			|| features.reflection || features.clipping || features.geometry);
		EXPECT_EQ(features.custom, "");
	}
}

TEST(StandardFeaturesTest, FlagsComeInAFixedOrder)
{
	FakeGLContext context;
	struct Case
	{
		const char* label;
		void (*set)(StandardFeatures&);
		const char* flags;
	};
	// Letters follow a fixed order: t texture, m material, l lighting, y skylight, p specular, n
	// normal map, f fog, s shadow, e reflection, c clipping, g legacy. y, p and n appear only with
	// lighting, which is why the second case yields "tf". Geometry, sizes and custom text never
	// add a letter.
	const Case cases[] = {
		{ "lit with sky, specular, normal map, texture and fog", [](StandardFeatures& f) {
			f.lighting = f.skylight = f.specular = f.normal_map = f.texture = f.fog = true; }, "tlypnf" },
		{ "the lit switches without lighting", [](StandardFeatures& f) {
			f.skylight = f.specular = f.normal_map = f.texture = f.fog = true; }, "tf" },
		{ "every switch on a legacy context", [](StandardFeatures& f) {
			f.texture = f.material = f.lighting = f.skylight = f.specular = f.normal_map = true;
			f.fog = f.shadow = f.reflection = f.clipping = f.geometry = f.legacy = true; }, "tmlypnfsecg" },
		{ "sizes, geometry and custom text add nothing", [](StandardFeatures& f) {
			f.max_lights = 4; f.max_clip_planes = 6; f.geometry = true; f.custom = "vertex vec4 x;"; }, "" },
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.label);
		StandardFeatures features;
		c.set(features);
		EXPECT_EQ(features.create_flags(), c.flags);
	}
}

TEST(StandardFeaturesTest, LoaderSetsEveryField)
{
	FakeGLContext context;
	StandardFeatures features;
	// Every keyword the loader accepts, in alphabetical order; legacy is not one of them.
	load(features,
		"clipping true; custom \"vertex vec4 tint = color;\"; fog true; geometry true; lighting true;"
		" material true; max_clip_planes 6; max_lights 4; normal_map true; reflection true; shadow true;"
		" skylight true; specular true; texture true;");
	EXPECT_TRUE(features.clipping && features.fog && features.geometry && features.lighting && features.material
		&& features.normal_map && features.reflection && features.shadow && features.skylight
		&& features.specular && features.texture);
	EXPECT_EQ(features.custom, "vertex vec4 tint = color;");
	EXPECT_EQ(features.max_clip_planes, 6u);
	EXPECT_EQ(features.max_lights, 4u);
	EXPECT_FALSE(features.legacy);
}

TEST(StandardFeaturesTest, NormalmapIsAnotherNameAndTheLaterStatementWins)
{
	FakeGLContext context;
	StandardFeatures features;
	// "normalmap" sets the same field, and of two statements the later one decides.
	load(features, "normalmap true;");
	EXPECT_TRUE(features.normal_map);
	load(features, "normalmap true; normal_map false;");
	EXPECT_FALSE(features.normal_map);
	load(features, "normal_map false; normalmap true;");
	EXPECT_TRUE(features.normal_map);
}

TEST(StandardFeaturesTest, UnknownKeywordKeepsWhatWasSet)
{
	FakeGLContext context;
	StandardFeatures features;
	// "legacy" is not a keyword, so loading throws data_error: fog, set before it, stays on, and
	// texture, after it, is never reached.
	EXPECT_THROW(load(features, "fog true; legacy true; texture true;"), DataFile::data_error);
	EXPECT_TRUE(features.fog);
	EXPECT_FALSE(features.legacy);
	EXPECT_FALSE(features.texture);
}

} // namespace
