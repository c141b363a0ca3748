/*
 * Drives the production's demo on the harness's window, with its data set linked into a scratch
 * working directory. The checks cover the things the demo builds, the ownership of the objects it
 * holds by name, when the music starts, and the beat that a seek lands on. OpenDemo exposes the
 * music decoder. LoggedObject writes its name into a shared log when destroyed, which shows that
 * each object is deleted exactly once and only when the demo goes.
 */
#include "production/velvetmoor2019.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "al/context.h"
#include "al/device.h"
#include "core/key_error.h"
#include "demoscene/stage.h"
#include "gl/animation/animated_object.h"
#include "gl/mesh.h"
#include "gl/object.h"
#include "gl/program.h"
#include "gl/scene.h"
#include "gl/texturing.h"
#include "production/resources.h"
#include "tests/support/gl_test.h"

using namespace Vyn;

namespace {

// Opens what the tests look at.
class OpenDemo: public Velvetmoor2019
{
public:
	using Velvetmoor2019::Velvetmoor2019;
	using Demo::music_decoder;
};

// Records its destruction.
class LoggedObject: public GL::AnimatedObject
{
public:
	LoggedObject(const GL::Object& object, std::vector<std::string>& log, const std::string& name):
		AnimatedObject(object),
		log(log),
		name(name)
	{ }

	// The log is held by reference, so it must outlive the object; the test keeps it outside the
	// demo's scope.
	~LoggedObject() override { log.push_back(name); }

private:
	std::vector<std::string>& log;
	std::string name;
};

// The demo on the harness's window, in a scratch directory whose "data" is
// the tests' data set.
class Velvetmoor2019Test: public Test::GLTest
{
protected:
	std::filesystem::path root;
	std::filesystem::path previous_cwd;
	std::unique_ptr<Resources> resources;

	void SetUp() override
	{
		GLTest::SetUp();
		if(IsSkipped() || HasFatalFailure())
			return;
		root = std::filesystem::temp_directory_path()/("vyn-velvetmoor2019-"+std::to_string(std::random_device()()));
		std::filesystem::create_directories(root);
		// The symlink lets the "data" directory be read from the working directory without copying
		// the data set.
		std::filesystem::create_directory_symlink(VYN_TEST_DATA_DIR, root/"data");
		previous_cwd = std::filesystem::current_path();
		std::filesystem::current_path(root);
		// The pack named here does not exist, so resources come from the "data" directory.
		resources = std::make_unique<Resources>("missing.pack");
		resources->set_ui_resources("tessaro.font", "distancefield.tech");
	}

	void TearDown() override
	{
		// Resources are released while the GL context still exists and before the working
		// directory is restored.
		resources.reset();
		GL::Program::unbind();
		GL::Mesh::unbind();
		GL::Texturing::unbind();
		// root stays empty when SetUp returned early, and then there is no directory to leave or
		// remove.
		if(!root.empty())
		{
			std::filesystem::current_path(previous_cwd);
			std::filesystem::remove_all(root);
		}
		GLTest::TearDown();
	}

	std::unique_ptr<OpenDemo> make_demo()
	{
		return std::make_unique<OpenDemo>(session->get_window(), session->get_context(), *resources);
	}
};

TEST_F(Velvetmoor2019Test, BuildsItsStageOverlayAndSequence)
{
	std::unique_ptr<OpenDemo> demo = make_demo();
	EXPECT_NE(demo->get_thing<DemoScene::Stage>("main_stage"), nullptr);
	EXPECT_NE(demo->get_thing<GL::Scene>("main_stage.scene"), nullptr);
	EXPECT_THROW(demo->get_thing<GL::Placeable>("main_stage.camera"), key_error);
	EXPECT_EQ(demo->get_thing<DemoScene::FadeOverlay>("top_fade")->get_color(), GL::Color(0, 0, 0, 1));
	EXPECT_EQ(demo->get_sequencer().get_beat_length(), Time::Duration(666666));
	EXPECT_EQ(demo->get_sequencer().get_action_types().count("spawn"), 1u);
	// The sequence's own named instance.
	EXPECT_NE(demo->get_object("x"), nullptr);
}

TEST_F(Velvetmoor2019Test, ObjectsByNameAreTheDemos)
{
	const GL::Object& box = resources->get<GL::Object>("box.object");
	std::vector<std::string> deleted;
	{
		std::unique_ptr<OpenDemo> demo = make_demo();
		EXPECT_EQ(demo->get_object("a"), nullptr);
		GL::AnimatedObject* a = new LoggedObject(box, deleted, "a");
		// A raw pointer given here passes ownership to the demo, so the test never deletes it.
		demo->add_object("a", a);
		EXPECT_EQ(demo->get_object("a"), a);
		// A second name for the same object: still one ownership.
		demo->add_object("also a", a);
		EXPECT_EQ(demo->get_object("also a"), a);
		// keep_object takes ownership but gives the object no name, so the lookup of "b" stays
		// null until add_object names it.
		GL::AnimatedObject* b = demo->keep_object(std::make_unique<LoggedObject>(box, deleted, "b"));
		EXPECT_EQ(demo->get_object("b"), nullptr);
		demo->add_object("b", b);
		demo->add_object("c", new LoggedObject(box, deleted, "c"));

		// A name replaced, a null object, and things of other kinds give null.
		demo->add_object("a", nullptr);
		EXPECT_EQ(demo->get_object("a"), nullptr);
		demo->add_thing<GL::Scene>("objects/scene", demo->get_thing<GL::Scene>("main_stage.scene"));
		EXPECT_EQ(demo->get_object("scene"), nullptr);
		GL::ObjectInstance plain(box);
		demo->add_thing<GL::Placeable>("objects/plain", &plain);
		EXPECT_EQ(demo->get_object("plain"), nullptr);
		EXPECT_TRUE(deleted.empty());
	}
	// Each of the three appears once, even though "a" had two names and "b" was both kept and
	// named.
	EXPECT_EQ(deleted, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Velvetmoor2019Test, FirstFrameStartsTheMusicWhereTheSequenceIs)
{
	// The audio device and context give the demo somewhere to open its music.
	AL::Device device;
	AL::Context context(device);
	std::unique_ptr<OpenDemo> demo = make_demo();
	demo->tick();
	EXPECT_EQ(demo->music_decoder, nullptr);

	demo = make_demo();
	demo->enable_music();
	demo->seek(2*Time::sec);
	demo->tick();
	// Two seconds over a beat length of 666666 time units gives 2000000/666666 = 3.000003 beats.
	EXPECT_FLOAT_EQ(demo->get_sequencer().get_current_beat(), 3.000003f);
	const AL::SoundDecoder* decoder = demo->music_decoder.get();
	ASSERT_NE(decoder, nullptr);
	demo->tick();
	// The decoder is made on the first tick only; later ticks keep the same one.
	EXPECT_EQ(demo->music_decoder.get(), decoder);
}

TEST_F(Velvetmoor2019Test, SeekingTwentySecondsStartsAtBeatThirty)
{
	std::unique_ptr<OpenDemo> demo = make_demo();
	bool finished = false;
	demo->signal_finished.connect([&finished]{ finished = true; });
	demo->seek(20*Time::sec);
	demo->tick();
	// Twenty seconds over the same beat length gives 30.00003 beats, by which point the sequence
	// has run out and signal_finished has fired.
	EXPECT_FLOAT_EQ(demo->get_sequencer().get_current_beat(), 30.00003f);
	EXPECT_TRUE(finished);
}

} // namespace
