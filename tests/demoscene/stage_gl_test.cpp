/*
 * Tests how a Stage shows its content in GL views through its UseInView and SetCamera actions,
 * using a TestStage that builds a pipeline on each setup_view call and records it. StageTest gives
 * a demo, the stage and two views on the system framebuffer, and show starts a UseInView action.
 * The checks cover when pipelines are rebuilt and kept alive, what SetCamera copies, validation,
 * publishing through the demo, and loading both actions from a sequence file.
 */
#include "demoscene/stage.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "datafile/exceptions.h"
#include "datafile/load_value.h"
#include "demo_fixture.h"
#include "demoscene/set_camera.h"
#include "demoscene/use_in_view.h"
#include "gl/framebuffer.h"
#include "gl/pipeline.h"
#include "gl/view.h"

using namespace Vyn;
using namespace Vyn::DemoScene;
using namespace DemoSceneTest;
using ::testing::HasSubstr;

namespace {

// Builds a pipeline per view, or none when told to; remembers every one built.
class TestStage: public Stage
{
public:
	using Stage::camera;
	using Stage::last_view;
	using Stage::pipeline;

	// When false, setup_view leaves the pipeline unset, to reach the failure path.
	bool build = true;
	// Raw pointers in build order, kept for identity checks against view content.
	std::vector<const GL::Pipeline*> built;

	void setup_view(GL::View& view) override
	{
		if(!build)
			return;
		pipeline = std::make_unique<GL::Pipeline>(view);
		built.push_back(pipeline.get());
	}
};

// Copies the three coordinates so EXPECT_EQ can compare and print them.
std::vector<float> elements(const GL::Camera::Vector3& v)
{
	return { v[0], v[1], v[2] };
}

// Returns the logic_error text from validate, or the marker for a valid action.
std::string logic_error_of(const Action& action)
{
	try
	{
		action.validate();
	}
	catch(const std::logic_error& error)
	{
		return error.what();
	}
	return "(valid)";
}

class StageTest: public DemoTest
{
protected:
	TestStage stage;
	GL::View view_a{GL::Framebuffer::system()};
	GL::View view_b{GL::Framebuffer::system()};

	void show(GL::View& view)
	{
		// Starts the action at beat 0 with length 1.
		Stage::UseInView(view, stage).start(0, 1);
	}
};

} // namespace

TEST_F(StageTest, ShowingInTheSameViewAgainKeepsThePipeline)
{
	show(view_a);
	// A second showing in the same view does not call setup_view again.
	show(view_a);
	ASSERT_EQ(stage.built.size(), 1u);
	EXPECT_EQ(stage.last_view, &view_a);
	EXPECT_EQ(view_a.get_content(), stage.built[0]);
	EXPECT_EQ(view_a.get_camera(), &stage.camera);
}

TEST_F(StageTest, AlternatingViewsRebuildsAndKeepsReplacedPipelinesAlive)
{
	show(view_a);
	show(view_b);
	// Still showing the first pipeline, which the stage replaced.
	EXPECT_EQ(view_a.get_content(), stage.built[0]);
	// Rendering view_a shows that its old pipeline is still usable after the stage replaced it.
	view_a.render();
	view_b.render();
	show(view_a);
	// Going back to view_a builds a third pipeline, while view_b keeps the second.
	ASSERT_EQ(stage.built.size(), 3u);
	EXPECT_EQ(view_a.get_content(), stage.built[2]);
	EXPECT_EQ(view_b.get_content(), stage.built[1]);
	view_b.render();
}

TEST_F(StageTest, ASetupViewWithoutPipelineFailsAndKeepsTheLastView)
{
	show(view_a);
	stage.build = false;
	try
	{
		show(view_b);
		FAIL()<<"no exception";
	}
	catch(const std::logic_error& error)
	{
		EXPECT_STREQ(error.what(), "null pipeline");
	}
	// The failed showing did not record view_b, so the next showing there builds again.
	EXPECT_EQ(stage.last_view, &view_a);
	// The view keeps drawing what it was given.
	view_a.render();

	stage.build = true;
	show(view_b);
	// Only one pipeline was added for view_b; the failed call added none.
	EXPECT_EQ(stage.built.size(), 2u);
	EXPECT_EQ(stage.last_view, &view_b);
}

TEST_F(StageTest, SetCameraBeforeTheFirstShowingKeepsTheViewsAspect)
{
	GL::Camera source;
	source.set_position({ 1, 2, 3 });
	source.look_at({ 1, 2, 0 });
	source.set_field_of_view(0.5f);
	source.set_depth_clip(0.5f, 50);
	source.set_aspect_ratio(3);
	// The aspect ratio and frustum offset set here are not copied, as the checks below show.
	source.set_frustum_offset(0.25f, 0);

	Stage::SetCamera(stage, source).start(0, 0);
	EXPECT_EQ(elements(stage.camera.get_position()), elements(source.get_position()));
	EXPECT_EQ(elements(stage.camera.get_look_direction()), elements(source.get_look_direction()));
	EXPECT_EQ(stage.camera.get_field_of_view(), 0.5f);
	EXPECT_EQ(stage.camera.get_near_clip(), 0.5f);
	EXPECT_EQ(stage.camera.get_far_clip(), 50.0f);
	EXPECT_EQ(stage.camera.get_frustum_offset()[0], 0.0f);

	show(view_a);
	// The aspect comes from the view's size once the stage is shown.
	EXPECT_FLOAT_EQ(stage.camera.get_aspect_ratio(), static_cast<float>(view_a.get_width())/view_a.get_height());
}

TEST_F(StageTest, SetCameraTakesAnOrthographicLensAndGivesItBack)
{
	show(view_a);
	// Kept to check that SetCamera leaves the view's aspect in place.
	const float view_aspect = stage.camera.get_aspect_ratio();
	GL::Camera flat;
	flat.set_orthographic(0, 6);
	flat.set_depth_clip(-5, 20);
	GL::Camera deep;
	deep.set_field_of_view(0.5f);

	Stage::SetCamera(stage, flat).start(0, 0);
	// An orthographic source gives a zero field of view and its own height, and the projection
	// matches the source's with the view's aspect.
	EXPECT_EQ(stage.camera.get_field_of_view(), 0.0f);
	EXPECT_EQ(stage.camera.get_ortho_height(), 6.0f);
	EXPECT_EQ(stage.camera.get_near_clip(), -5.0f);
	EXPECT_EQ(stage.camera.get_aspect_ratio(), view_aspect);
	GL::Camera expected = flat;
	expected.set_aspect_ratio(view_aspect);
	for(unsigned i=0; i<16; ++i)
		EXPECT_EQ(stage.camera.get_projection_matrix()[i], expected.get_projection_matrix()[i])<<i;

	// A perspective source switches the lens back, with its own near clip.
	Stage::SetCamera(stage, deep).start(0, 0);
	EXPECT_EQ(stage.camera.get_field_of_view(), 0.5f);
	EXPECT_EQ(stage.camera.get_near_clip(), deep.get_near_clip());
}

TEST_F(StageTest, ValidationNamesTheFirstMissingReference)
{
	GL::Camera camera;
	// Default-constructed actions fail on their first null reference: the view for UseInView, the
	// stage for SetCamera.
	EXPECT_EQ(logic_error_of(Stage::UseInView()), "null view");
	EXPECT_EQ(logic_error_of(Stage::SetCamera()), "null stage");
	EXPECT_EQ(logic_error_of(Stage::UseInView(view_a, stage)), "(valid)");
	EXPECT_EQ(logic_error_of(Stage::SetCamera(stage, camera)), "(valid)");
}

TEST_F(StageTest, AddStagePublishesTheStageAndItsCamera)
{
	// A view under the same name does not block add_stage, and a lookup by the Stage type still
	// finds the stage.
	demo->add_thing<GL::View>("main_stage", &view_a);
	demo->add_stage("main_stage", stage);
	EXPECT_EQ(demo->get_thing<Stage>("main_stage"), &stage);
	// The camera is published as a Placeable under the stage name plus ".camera".
	EXPECT_EQ(demo->get_thing<GL::Placeable>("main_stage.camera"), &stage.camera);
}

TEST_F(StageTest, TheSequenceFileShowsAStageThroughACameraOfTheResources)
{
	auto* camera = new GL::Camera;
	camera->set_position({ 0, 0, 7 });
	resources.add("close.camera", camera);
	demo->add_stage("main_stage", stage);
	// The first segment copies the resource camera into the stage; the second shows the stage in
	// the demo's window view.
	add_file("test.seq",
		"segment 0 1 { set_camera { camera \"close.camera\"; stage \"main_stage\"; }; };\n"
		"segment 1 2 { use_stage { stage \"main_stage\"; view \"window\"; }; };");
	DataFile::load(demo->get_sequencer(), resources, "test.seq", static_cast<Demo&>(*demo));
	// Seeking far past both segments and ticking once runs both.
	demo->get_sequencer().seek(1000);
	demo->tick();

	EXPECT_EQ(elements(stage.camera.get_position()), elements(camera->get_position()));
	EXPECT_EQ(demo->get_window_view().get_content(), stage.built.at(0));
	EXPECT_EQ(demo->get_window_view().get_camera(), &stage.camera);
}

TEST_F(StageTest, TheSequenceFileRefusesUnknownAndMistypedThings)
{
	demo->add_stage("main_stage", stage);
	// An unknown stage, a view where a stage is wanted, a stage where a view is wanted, and an
	// unknown camera resource; each error must mention the given text.
	const struct { const char* text; const char* error; } cases[] = {
		{ "segment 0 1 { use_stage { stage \"nowhere\"; view \"window\"; }; };", "nowhere" },
		{ "segment 0 1 { use_stage { stage \"window\"; view \"window\"; }; };", "Stage" },
		{ "segment 0 1 { use_stage { stage \"main_stage\"; view \"main_stage\"; }; };", "View" },
		{ "segment 0 1 { set_camera { stage \"main_stage\"; camera \"none.camera\"; }; };", "none.camera" },
	};
	int n = 0;
	for(const auto& c: cases)
	{
		// Each case is written to a file of its own.
		const std::string name = "bad"+std::to_string(n++)+".seq";
		add_file(name, c.text);
		try
		{
			DataFile::load(demo->get_sequencer(), resources, name, static_cast<Demo&>(*demo));
			ADD_FAILURE()<<c.text<<" loaded";
		}
		catch(const std::exception& error)
		{
			EXPECT_THAT(error.what(), HasSubstr(c.error))<<c.text;
		}
	}
}
