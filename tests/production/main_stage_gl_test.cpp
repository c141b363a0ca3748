/*
 * Tests MainStage on the harness's GL context, with demo resources over a copy of the test data.
 * The cases cover finding the shadow light in a pipeline template, what registering the stage
 * publishes, the pipeline it builds when shown in a view, and what a rendered frame shows.
 * TestStage opens protected fields for inspection, and RecordingOverlay stands in for the
 * post-processor, counting its draws and noting the framebuffer bound at the time. A test that
 * edits a data file has to do so before load_resources.
 */
#include "production/main_stage.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/key_error.h"
#include "demoscene/demo.h"
#include "demoscene/fade_overlay.h"
#include "demoscene/resources.h"
#include "demoscene/set_camera.h"
#include "demoscene/use_in_view.h"
#include "gl/camera.h"
#include "gl/effects/pipeline_template.h"
#include "gl/framebuffer.h"
#include "gl/lighting.h"
#include "gl/object.h"
#include "gl/object_instance.h"
#include "gl/pipeline.h"
#include "gl/view.h"
#include "tests/gl/animation/load_text.h"
#include "tests/demoscene/resources_fixture.h"
#include "tests/production/shadow_gl_test.h"

namespace {

using ProductionTest::centre_colour;

namespace GL = Vyn::GL;
namespace DemoScene = Vyn::DemoScene;

// Opens the fields the tests look at.
class TestStage: public MainStage
{
public:
	using MainStage::MainStage;
	using MainStage::background;
	using MainStage::pipeline;
	using MainStage::scene;
	using MainStage::shadow_map;
};

// Remembers the framebuffer it drew into.
class RecordingOverlay: public GL::PostProcessor
{
public:
	unsigned draws = 0;
	const GL::Framebuffer* output = nullptr;

	void render(GL::Renderer&, const GL::Texture2D&, const GL::Texture2D&) override
	{
		++draws;
		// Notes the framebuffer bound at draw time, so a test can check where the overlay's output
		// went.
		output = GL::Framebuffer::current();
	}
	using GL::PostProcessor::render;
};

// Demo resources over a copy of the production's test data.
class MainStageTest: public DemoSceneTest::ResourcesTest
{
protected:
	void SetUp() override
	{
		ResourcesTest::SetUp();
		// Shadow support is checked only if the base set-up neither skipped nor failed; either
		// outcome then ends set-up before the copy.
		if(!IsSkipped() && !HasFatalFailure())
			ProductionTest::require_shadow_support();
		if(IsSkipped() || HasFatalFailure())
			return;
		// A copy and not a link, so appending to a file in one test leaves the shared test data
		// unchanged.
		std::filesystem::copy(VYN_TEST_DATA_DIR, root/"data");
	}

	void append_to_data_file(const std::string& name, const std::string& text)
	{
		std::ofstream(root/"data"/name, std::ios::app) << text;
	}

	void load_resources()
	{
		resources = std::make_unique<DemoScene::Resources>("missing.pack");
		resources->set_ui_resources("tessaro.font", "distancefield.tech");
	}

	void show(GL::View& view, MainStage& stage)
	{
		// Running the UseInView action at once shows the stage in the view; the later tests expect
		// its pipeline to be the view's content afterwards.
		DemoScene::Stage::UseInView(view, stage).start(0, 1);
	}
};

TEST_F(MainStageTest, TheShadowLightIsLightZeroOfTheFirstLighting)
{
	const std::string lit = "{ lighting { light 0 { }; light 1 { }; }; }";
	const std::string unlit = "{ }";
	const std::string without_light_0 = "{ lighting { light 1 { }; }; }";
	// lit_pass is the index of the pass whose lighting must hold the light that is found, or -1
	// where find_light must throw.
	const struct
	{
		const char* name;
		std::string passes[2];
		int lit_pass;
	} cases[] = {
		{ "second pass lit", { unlit, lit }, 1 },
		{ "both lit", { lit, lit }, 0 },
		{ "none lit", { unlit, unlit }, -1 },
		{ "first lighting without light 0", { without_light_0, lit }, -1 },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.name);
		GL::PipelineTemplate tmpl;
		GL::PipelineTemplate::Loader loader(tmpl);
		GL::Testing::load_text(loader, "pass \"a\" \"background\" "+c.passes[0]+"; pass \"\" \"scene\" "+c.passes[1]+";");
		if(c.lit_pass<0)
		{
			try
			{
				MainStage::find_light(tmpl);
				ADD_FAILURE() << "no exception";
			}
			catch(const std::logic_error& error)
			{
				EXPECT_STREQ(error.what(), "no light found");
			}
			continue;
		}
		// Compared by address: the result must be light 0 of the expected pass itself. The last
		// case shows that only the first lighting is searched, even when a later one has light 0.
		EXPECT_EQ(&MainStage::find_light(tmpl), tmpl.get_passes()[c.lit_pass].lighting->get_light(0));
	}
}

TEST_F(MainStageTest, RegisteringPublishesTheSceneAndNoCamera)
{
	load_resources();
	RecordingOverlay overlay;
	TestStage stage(*resources, overlay);
	DemoScene::Demo demo(session->get_window(), session->get_context(), *resources);
	demo.add_stage("main_stage", stage);

	EXPECT_EQ(demo.get_thing<DemoScene::Stage>("main_stage"), &stage);
	EXPECT_EQ(demo.get_thing<GL::Scene>("main_stage.scene"), &stage.scene);
	// The stage publishes no camera, so looking one up throws key_error.
	EXPECT_THROW(demo.get_thing<GL::Placeable>("main_stage.camera"), Vyn::key_error);
}

TEST_F(MainStageTest, APipelineHasTheTemplatesPassesAndTheOverlayLast)
{
	// Appends a colour-curve effect to the pipeline file before loading, so a post-processing step
	// comes before the overlay.
	append_to_data_file("main.pipe", "colorcurve { };\n");
	load_resources();
	RecordingOverlay overlay;
	TestStage stage(*resources, overlay);
	// Made in the test, once the harness's context sizes the window's framebuffer.
	GL::View view(GL::Framebuffer::system());
	show(view, stage);

	ASSERT_NE(stage.pipeline, nullptr);
	EXPECT_EQ(view.get_content(), stage.pipeline.get());
	const auto& passes = stage.pipeline->get_passes();
	// Two passes: the background, then the scene drawn through the shadow map with lighting set.
	ASSERT_EQ(passes.size(), 2u);
	EXPECT_EQ(passes.front().get_tag(), GL::Tag("background"));
	EXPECT_EQ(passes.front().get_renderable(), &stage.background);
	EXPECT_EQ(passes.back().get_tag(), GL::Tag());
	EXPECT_EQ(passes.back().get_renderable(), &stage.shadow_map);
	EXPECT_NE(passes.back().get_lighting(), nullptr);

	// After the colour curve, only the overlay draws into the view's framebuffer.
	view.render();
	EXPECT_EQ(overlay.draws, 1u);
	// One draw into the system framebuffer: only the overlay's output reaches the view, while the
	// colour curve's output went elsewhere.
	EXPECT_EQ(overlay.output, &GL::Framebuffer::system());
}

TEST_F(MainStageTest, AFrameShowsTheSceneOverTheBackgroundUnderTheFade)
{
	load_resources();
	DemoScene::FadeOverlay fade(*resources);
	TestStage stage(*resources, fade);
	GL::Camera& overview = resources->get<GL::Camera>("overview.camera");
	// Gives the stage the overview camera before it is shown.
	DemoScene::Stage::SetCamera(stage, overview).start(0, 0);
	GL::View view(GL::Framebuffer::system());
	show(view, stage);

	view.render();
	const std::array<int, 3> background = centre_colour();
	GL::ObjectInstance box(resources->get<GL::Object>("box.object"));
	stage.scene.add(box);
	view.render();
	const std::array<int, 3> with_box = centre_colour();
	// The centre pixel must change once the box is in the scene, which shows the scene is drawn
	// over the background.
	EXPECT_NE(with_box, background);

	fade.set_color(GL::Color(0, 0, 0, 1));
	view.render();
	// An opaque black fade must hide everything under it.
	EXPECT_EQ(centre_colour(), (std::array<int, 3>{ 0, 0, 0 }));
	stage.scene.remove(box);
}

} // namespace
