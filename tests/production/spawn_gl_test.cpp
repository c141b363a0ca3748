#include "production/spawn.h"

#include <filesystem>
#include <list>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "core/type_mismatch.h"
#include "datafile/builtin_source.h"
#include "datafile/collection.h"
#include "datafile/exceptions.h"
#include "demoscene/demo.h"
#include "demoscene/fade_overlay.h"
#include "gl/animation/animated_object.h"
#include "gl/object.h"
#include "gl/scene.h"
#include "production/resources.h"
#include "production/velvetmoor2019.h"
#include "tests/demoscene/resources_fixture.h"
#include "tests/gl/expect_error.h"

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
scenes "test_scene" and "other_scene" and sequence files of the tests' own
("test1.seq" and on). */
class SpawnTest: public DemoSceneTest::ResourcesTest
{
protected:
	DataFile::BuiltinSource files;
	std::list<std::string> contents;
	MemberScene scene;
	MemberScene other_scene;
	std::unique_ptr<Resources> production_resources;
	std::unique_ptr<Velvetmoor2019> demo;

	void SetUp() override
	{
		ResourcesTest::SetUp();
		if(IsSkipped() || HasFatalFailure())
			return;
		std::filesystem::copy(VYN_TEST_DATA_DIR, root/"data");
		production_resources = std::make_unique<Resources>("missing.pack");
		production_resources->set_ui_resources("tessaro.font", "distancefield.tech");
		production_resources->add_source(files);
		demo = std::make_unique<Velvetmoor2019>(session->get_window(), session->get_context(), *production_resources);
		demo->add_thing<GL::Scene>("test_scene", &scene);
		demo->add_thing<GL::Scene>("other_scene", &other_scene);
	}

	void TearDown() override
	{
		demo.reset();
		production_resources.reset();
		ResourcesTest::TearDown();
	}

	void load(const std::string& text)
	{
		contents.push_back(text);
		const std::string name = "test"+std::to_string(contents.size())+".seq";
		files.add_object(name, contents.back().data(), contents.back().size());
		DataFile::load(demo->get_sequencer(), *production_resources, name, static_cast<DemoScene::Demo&>(*demo));
	}

	// Runs the sequence up to the beat.
	void seek(float beat)
	{
		DemoScene::Sequencer& sequencer = demo->get_sequencer();
		sequencer.tick(Time::zero);
		sequencer.seek(beat);
	}

	const GL::Object& object(const std::string& name) { return production_resources->get<GL::Object>(name); }

	// The demo's instance of the name, checked to be one of the object; null when there is none.
	GL::AnimatedObject* instance_of(const std::string& name, const std::string& object_name)
	{
		GL::AnimatedObject* instance = demo->get_object(name);
		EXPECT_NE(instance, nullptr) << name;
		if(instance)
		{
			EXPECT_EQ(instance->get_instance_key(), &object(object_name)) << name;
		}
		return instance;
	}
};

TEST_F(SpawnTest, NamedInstanceShowsForItsSegments)
{
	load("segment 8 16 { spawn { object \"cairn.voxobj\"; instance \"c\"; scene \"test_scene\"; }; };\n"
		"segment 30 31 { spawn { instance \"c\"; scene \"test_scene\"; }; };");
	GL::AnimatedObject* cairn = instance_of("c", "cairn.voxobj");
	ASSERT_NE(cairn, nullptr);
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
	GL::AnimatedObject* x = instance_of("x", "box.object");
	ASSERT_NE(x, nullptr);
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
	GL::AnimatedObject* a = instance_of("a", "box.object");
	ASSERT_NE(a, nullptr);
	EXPECT_EQ(demo->get_object("b"), a);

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
		const char* text;
		std::string error;
	} cases[] = {
		{ "segment 0 1 { spawn { instance \"never\"; scene \"test_scene\"; }; };",
			"test1.seq:1: std::logic_error (null instance)" },
		{ "segment 0 1 { spawn { }; };",
			"test2.seq:1: std::logic_error (null instance)" },
		{ "segment 0 1 { spawn { object \"box.object\"; }; };",
			"test3.seq:1: std::logic_error (null scene)" },
		{ "\nsegment 0 1 { spawn { scene \"nowhere\"; }; };",
			"test4.seq:2: Vyn::key_error (\"nowhere\")" },
		{ "segment 0 1 { spawn { scene \"top_fade\"; }; };",
			std::string("test5.seq:1: Vyn::type_mismatch (")
				+type_mismatch(typeid(GL::Scene*), typeid(DemoScene::FadeOverlay*)).what()+")" },
		{ "segment 0 1 { spawn { object \"none.object\"; }; };",
			"test6.seq:1: Vyn::key_error (\"none.object\")" },
	};
	for(const auto& c: cases)
		Vyn::Test::expect_error<DataFile::data_error>([&]{ load(c.text); }, c.error);
}

TEST_F(SpawnTest, LoaderNeedsTheProductionsDemo)
{
	DataFile::Collection collection;
	DemoScene::Demo other(session->get_window(), session->get_context(), collection);
	Spawn spawn;
	Vyn::Test::expect_error<std::logic_error>([&]{ Spawn::Loader loader(spawn, other); }, "Spawn::Loader");
	EXPECT_NO_THROW(Spawn::Loader(spawn, *demo));
}

} // namespace
