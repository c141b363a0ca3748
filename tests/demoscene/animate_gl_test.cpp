/*
 * Loads sequence files through the demo fixture that animate a stage camera. It checks that a
 * stacked animation joins a running one and that bad target or animation names are refused.
 * CameraStage exposes its camera and does nothing in setup_view, and line_to builds a 4 s
 * animation from x 0 to a given x. SetUp adds the stage as main_stage and two such animations as
 * to4.anim and to2.anim, and load writes a file and loads it into the sequencer.
 */
#include "demoscene/animate.h"

#include <list>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "datafile/exceptions.h"
#include "datafile/load_value.h"
#include "demo_fixture.h"
#include "demoscene/stage.h"
#include "gl/animation/animation.h"
#include "tests/gl/animation/line_animation.h"

using namespace Vyn;
using namespace Vyn::DemoScene;
using namespace DemoSceneTest;
using ::testing::HasSubstr;

namespace {

class CameraStage: public Stage
{
public:
	using Stage::camera;

	void setup_view(GL::View&) override { }
};

// From x = 0 to x = to over 4 s; the key frames outlive every collection.
GL::Animation* line_to(float to)
{
	// A std::list keeps existing elements in place when more are pushed, so the reference in start
	// stays valid.
	static std::list<GL::KeyFrame> keyframes;
	keyframes.push_back(GL::Testing::at_x(0));
	const GL::KeyFrame& start = keyframes.back();
	keyframes.push_back(GL::Testing::at_x(to));
	auto* animation = new GL::Animation;
	animation->add_keyframe(Time::zero, start);
	animation->add_keyframe(Time::sec*4, keyframes.back());
	return animation;
}

class AnimateLoaderTest: public DemoTest
{
protected:
	CameraStage stage;

	void SetUp() override
	{
		DemoTest::SetUp();
		// Stop if the base fixture skipped the test or failed, before using demo.
		if(IsSkipped() || HasFatalFailure())
			return;
		demo->add_stage("main_stage", stage);
		resources.add("to4.anim", line_to(4));
		resources.add("to2.anim", line_to(2));
	}

	void load(const std::string& name, const std::string& text)
	{
		add_file(name, text);
		DataFile::load(demo->get_sequencer(), resources, name, static_cast<Demo&>(*demo));
	}
};

} // namespace

TEST_F(AnimateLoaderTest, AStackedAnimationOnAStageCameraJoinsTheRunningOne)
{
	load("test.seq",
		"segment 0 4 { animate { target \"main_stage.camera\"; animation \"to4.anim\"; }; };\n"
		"segment 0 4 { animate { animation \"to2.anim\"; stacked true; target \"main_stage.camera\"; }; };");
	demo->get_sequencer().tick(Time::zero);
	// Two beats at 120 bpm: two seconds of animation, halfway.
	demo->get_sequencer().tick(Time::sec);
	// The expected 3 is 2 from to4.anim plus 1 from the stacked to2.anim.
	EXPECT_FLOAT_EQ(stage.camera.get_position()[0], 3);
}

TEST_F(AnimateLoaderTest, RefusesUnknownAndMistypedNames)
{
	// Each case checks only a substring: the unknown target, the type the target lacks, the
	// unknown animation, or the missing animation.
	const struct { const char* text; const char* error; } cases[] = {
		{ "segment 0 1 { animate { target \"nowhere\"; animation \"to4.anim\"; }; };", "nowhere" },
		{ "segment 0 1 { animate { target \"window\"; animation \"to4.anim\"; }; };", "Placeable" },
		{ "segment 0 1 { animate { target \"main_stage.camera\"; animation \"none.anim\"; }; };", "none.anim" },
		{ "segment 0 1 { animate { target \"main_stage.camera\"; }; };", "null animation" },
	};
	int n = 0;
	for(const auto& c: cases)
	{
		try
		{
			// A new file name per case, so each load reads its own text.
			load("bad"+std::to_string(n++)+".seq", c.text);
			ADD_FAILURE()<<c.text<<" loaded";
		}
		catch(const std::exception& error)
		{
			EXPECT_THAT(error.what(), HasSubstr(c.error))<<c.text;
		}
	}
}
