/*
 * Drives Animate directly with a Placeable target and an AnimationPlayer. It checks how start sets
 * the speed of looping and non-looping animations, that a new action replaces a running one on the
 * same target, and the message from validate. x_of reads the x translation from the target's
 * matrix.
 */
#include "demoscene/animate.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "gl/animation/animation_player.h"
#include "gl/placeable.h"
#include "tests/gl/animation/line_animation.h"

using namespace Vyn;
using namespace Vyn::DemoScene;
using GL::Testing::LineAnimation;

namespace {

float x_of(const GL::Placeable& placeable)
{
	return placeable.get_matrix()(0, 3);
}

struct SpeedCase
{
	bool looping;
	float length;
	// x after 2 s of the player, for an animation from 0 to 4 over 4 s.
	float x;
};

} // namespace

TEST(AnimateTest, SpeedFitsANonLoopingAnimationIntoTheSegment)
{
	// A non-looping 4 s animation is fitted to the segment: length 8 halves its speed (x 1 after 2
	// s), length 2 finishes it (x 4), while length 0 and a looping animation keep normal speed (x
	// 2).
	const SpeedCase cases[] = {
		{ false, 8, 1 },
		{ false, 2, 4 },
		{ false, 0, 2 },
		{ true, 8, 2 },
	};
	for(const SpeedCase& c: cases)
	{
		LineAnimation line(4, Time::sec*4);
		line.animation.set_looping(c.looping);
		GL::Placeable target;
		GL::AnimationPlayer player;
		Animate(target, line.animation, player).start(0, c.length);
		player.tick(Time::sec*2);
		EXPECT_FLOAT_EQ(x_of(target), c.x)<<"looping "<<c.looping<<", length "<<c.length;
	}
}

TEST(AnimateTest, ALaterActionOnTheTargetReplacesTheRunningAnimation)
{
	LineAnimation first(4, Time::sec*4);
	LineAnimation second(2, Time::sec*4);
	GL::Placeable target;
	GL::AnimationPlayer player;
	Animate(target, first.animation, player).start(0, 4);
	player.tick(Time::sec*2);
	EXPECT_FLOAT_EQ(x_of(target), 2);

	// The replacement starts from its own beginning: after 2 more seconds it is halfway to 2, so x
	// is 1.
	Animate(target, second.animation, player).start(0, 4);
	player.tick(Time::sec*2);
	EXPECT_FLOAT_EQ(x_of(target), 1);
}

TEST(AnimateTest, ValidationNamesTheFirstMissingReference)
{
	try
	{
		// With nothing set, the target is the first reference checked.
		Animate().validate();
		FAIL()<<"no exception";
	}
	catch(const std::logic_error& error)
	{
		EXPECT_STREQ(error.what(), "null target");
	}
}
