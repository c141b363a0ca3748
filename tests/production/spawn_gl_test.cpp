#include "production/spawn.h"

#include <filesystem>
#include <list>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "datafile/builtin_source.h"
#include "datafile/collection.h"
#include "datafile/exceptions.h"
#include "demoscene/demo.h"
#include "gl/animation/animated_object.h"
#include "gl/mesh.h"
#include "gl/object.h"
#include "gl/program.h"
#include "gl/scene.h"
#include "gl/texturing.h"
#include "production/resources.h"
#include "production/velvetmoor2019.h"
#include "tests/support/gl_test.h"

using namespace Vyn;

namespace {

// Holds each member once, as the production's scene does, and shows who is in.
class MemberScene: public GL::Scene
{
public:
	std::set<const GL::Renderable*> members;

	void add(GL::Renderable& renderable) override { members.insert(&renderable); }
	void remove(GL::Renderable& renderable) override { members.erase(&renderable); }
	void render(GL::Renderer&, const GL::Tag&) const override { }

	bool holds(const GL::Renderable* renderable) const { return members.count(renderable); }
};

/* The production's demo on a copy of the end-to-end data set, with the
scenes "test_scene" and "other_scene" and sequence files of the tests' own ("test.seq"). */
class SpawnTest: public Vyn::Test::GLTest
{
protected:
	std::filesystem::path root;
	std::filesystem::path previous_cwd;
	DataFile::BuiltinSource files;
	std::list<std::string> contents;
	MemberScene scene;
	MemberScene other_scene;
	std::unique_ptr<Resources> resources;
	std::unique_ptr<Velvetmoor2019> demo;

	void SetUp() override
	{
		GLTest::SetUp();
		if(IsSkipped() || HasFatalFailure())
			return;
		const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
		root = std::filesystem::temp_directory_path()
			/(std::string("vyn-")+test->test_suite_name()+"-"+test->name()+"-"+std::to_string(std::random_device()()));
		std::filesystem::create_directories(root);
		std::filesystem::copy(VYN_TEST_DATA_DIR, root/"data");
		previous_cwd = std::filesystem::current_path();
		std::filesystem::current_path(root);

		resources = std::make_unique<Resources>("missing.pack");
		resources->set_ui_resources("tessaro.font", "distancefield.tech");
		resources->add_source(files);
		demo = std::make_unique<Velvetmoor2019>(session->get_window(), session->get_context(), *resources);
		demo->add_thing<GL::Scene>("test_scene", &scene);
		demo->add_thing<GL::Scene>("other_scene", &other_scene);
	}

	void TearDown() override
	{
		demo.reset();
		resources.reset();
		GL::Program::unbind();
		GL::Mesh::unbind();
		GL::Texturing::unbind();
		if(!root.empty())
		{
			std::filesystem::current_path(previous_cwd);
			std::filesystem::remove_all(root);
		}
		GLTest::TearDown();
	}

	void load(const std::string& text)
	{
		contents.push_back(text);
		const std::string name = "test"+std::to_string(contents.size())+".seq";
		files.add_object(name, contents.back().data(), contents.back().size());
		DataFile::load(demo->get_sequencer(), *resources, name, static_cast<DemoScene::Demo&>(*demo));
	}

	// The message of the data error that loading the text ends with.
	std::string load_error(const std::string& text)
	{
		try
		{
			load(text);
		}
		catch(const DataFile::data_error& error)
		{
			return error.what();
		}
		return "(loaded)";
	}

	// Runs the sequence up to the beat.
	void seek(float beat)
	{
		DemoScene::Sequencer& sequencer = demo->get_sequencer();
		sequencer.tick(Time::zero);
		sequencer.seek(beat);
	}

	const GL::Object& object(const std::string& name) { return resources->get<GL::Object>(name); }
};

TEST_F(SpawnTest, NamedInstanceShowsForItsSegments)
{
	load("segment 8 16 { spawn { object \"cairn.voxobj\"; instance \"c\"; scene \"test_scene\"; }; };\n"
		"segment 30 31 { spawn { instance \"c\"; scene \"test_scene\"; }; };");
	GL::AnimatedObject* cairn = demo->get_object("c");
	ASSERT_NE(cairn, nullptr);
	EXPECT_EQ(cairn->get_instance_key(), &object("cairn.voxobj"));
	// Animate actions find it under "objects/".
	EXPECT_EQ(demo->get_thing<GL::Placeable>("objects/c"), cairn);

	const struct
	{
		float beat;
		bool shown;
	} steps[] = { { 7.9f, false }, { 8.1f, true }, { 15.9f, true }, { 16.1f, false }, { 30.5f, true }, { 31.5f, false } };
	for(const auto& step: steps)
	{
		seek(step.beat);
		EXPECT_EQ(scene.holds(cairn), step.shown) << "beat " << step.beat;
	}
	EXPECT_EQ(scene.members.size(), 0u);
}

// The second spawn takes the very object of the first, in which ever scene.
TEST_F(SpawnTest, LaterSpawnsReuseTheNamedInstance)
{
	load("segment 0 10 { spawn { object \"box.object\"; instance \"x\"; scene \"test_scene\"; }; };\n"
		"segment 2 4 { spawn { instance \"x\"; scene \"other_scene\"; }; };");
	GL::AnimatedObject* x = demo->get_object("x");
	ASSERT_NE(x, nullptr);
	EXPECT_EQ(x->get_instance_key(), &object("box.object"));
	seek(3);
	EXPECT_TRUE(scene.holds(x));
	EXPECT_TRUE(other_scene.holds(x));
	EXPECT_EQ(scene.members.size(), 1u);
	seek(5);
	EXPECT_TRUE(scene.holds(x));
	EXPECT_FALSE(other_scene.holds(x));
}

/* Instances made by "object" belong to the demo, named once, twice or not at
all: the leak and double-free checks of the sanitizer run see to it when the
demo goes. */
TEST_F(SpawnTest, TheDemoOwnsEveryInstanceOnce)
{
	load("segment 0 10 { spawn { object \"box.object\"; instance \"a\"; instance \"b\"; scene \"test_scene\"; }; };\n"
		"segment 0 10 { spawn { object \"box.object\"; object \"cairn.voxobj\"; scene \"test_scene\"; }; };\n"
		"segment 0 10 { spawn { object \"box.object\"; scene \"test_scene\"; }; };");
	ASSERT_NE(demo->get_object("a"), nullptr);
	EXPECT_EQ(demo->get_object("b"), demo->get_object("a"));

	seek(1);
	// The dropped first instance of the second spawn is not shown.
	ASSERT_EQ(scene.members.size(), 3u);
	unsigned boxes = 0;
	for(const GL::Renderable* member: scene.members)
		boxes += member->get_instance_key()==&object("box.object");
	EXPECT_EQ(boxes, 2u);
}

TEST_F(SpawnTest, BadSpawnsStopTheFileWithTheirLine)
{
	const struct
	{
		const char* name;
		const char* text;
		const char* error;
	} cases[] = {
		{ "unknown instance", "segment 0 1 { spawn { instance \"never\"; scene \"test_scene\"; }; };",
			"test1.seq:1: std::logic_error (null instance)" },
		{ "no instance, nor scene", "segment 0 1 { spawn { }; };",
			"test2.seq:1: std::logic_error (null instance)" },
		{ "no scene", "segment 0 1 { spawn { object \"box.object\"; }; };",
			"test3.seq:1: std::logic_error (null scene)" },
		{ "scene no thing names", "\nsegment 0 1 { spawn { scene \"nowhere\"; }; };",
			"test4.seq:2: Vyn::key_error (\"nowhere\")" },
		{ "object the collection lacks", "segment 0 1 { spawn { object \"none.object\"; }; };",
			"test5.seq:1: Vyn::key_error (\"none.object\")" },
	};
	for(const auto& c: cases)
		EXPECT_EQ(load_error(c.text), c.error) << c.name;

	// A thing of another type.
	try
	{
		load("segment 0 1 { spawn { scene \"top_fade\"; }; };");
		ADD_FAILURE() << "no error";
	}
	catch(const DataFile::data_error& error)
	{
		EXPECT_NE(std::string(error.what()).find("type_mismatch"), std::string::npos) << error.what();
	}
}

TEST_F(SpawnTest, LoaderNeedsTheProductionsDemo)
{
	DataFile::Collection collection;
	DemoScene::Demo other(session->get_window(), session->get_context(), collection);
	Spawn spawn;
	try
	{
		Spawn::Loader loader(spawn, other);
		ADD_FAILURE() << "no error";
	}
	catch(const std::logic_error& error)
	{
		EXPECT_STREQ(error.what(), "Spawn::Loader");
	}
	EXPECT_NO_THROW(Spawn::Loader(spawn, *demo));
}

} // namespace
