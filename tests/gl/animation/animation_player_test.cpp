/*
 * Tests AnimationPlayer on plain Placeables: a plain play replaces what a target runs,
 * play_stacked multiplies animations onto a base, speed scales each tick, ended animations stop
 * writing, and observers get each event with its placeable. The later tests change the player from
 * inside observer callbacks, by stopping and destroying targets, starting animations and
 * unobserving, and check that the tick in progress copes. As these tests use it, LineAnimation(d,
 * t) moves x from 0 to d over t. matrix_at gives expected matrices without going through the
 * player.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gl/animation/animation_player.h"
#include "line_animation.h"
#include "near.h"

namespace {

using Vyn::Variant;
using Vyn::GL::Animation;
using Vyn::GL::AnimationEventObserver;
using Vyn::GL::AnimationPlayer;
using Vyn::GL::KeyFrame;
using Vyn::GL::Matrix;
using Vyn::GL::Placeable;
using Vyn::GL::Transform;
using Vyn::GL::Testing::LineAnimation;
using Vyn::GL::Testing::expect_near;
using Duration = Vyn::Time::Duration;
using Vector3 = Transform::Vector3;

constexpr Duration sec = Vyn::Time::sec;

// Advances an Iterator directly, giving the animation's own matrix at elapsed as an expected value
// that does not depend on the player.
Matrix matrix_at(const Animation& animation, const Duration& elapsed)
{
	Animation::Iterator i(animation);
	i += elapsed;
	return i.get_matrix();
}

float x_of(const Placeable& placeable)
{
	return placeable.get_matrix()[12];
}

// Records the events it gets and runs an action on each.
struct Observer: AnimationEventObserver
{
	std::vector<Placeable*> placeables;
	std::vector<std::string> names;
	// Lets a test act from inside on_event, as the re-entrancy tests below do.
	std::function<void(Placeable*)> action;

	void on_event(Placeable* placeable, const std::string& name, const Variant&) override
	{
		placeables.push_back(placeable);
		names.push_back(name);
		if(action)
			action(placeable);
	}
};

// Scale from 1 to `to` over the duration.
struct ScaleAnimation
{
	KeyFrame start;
	KeyFrame end;
	Animation animation;

	ScaleAnimation(float to, const Duration& duration)
	{
		Transform transform;
		transform.set_scale(Vector3(to, to, to));
		end.set_transform(transform);
		animation.add_keyframe(Vyn::Time::zero, start);
		animation.add_keyframe(duration, end);
	}
};

} // namespace

TEST(AnimationPlayer, ASecondPlayReplacesTheFirst)
{
	LineAnimation first(2, 2*sec);
	LineAnimation second(10, 2*sec);
	Placeable placeable;
	AnimationPlayer player;
	player.play(placeable, first.animation, 1);
	// The second play replaces the first, so at 1 s x is 5, half of 10, not 1.
	EXPECT_EQ(&player.play(placeable, second.animation, 1).get_placeable(), &placeable);
	EXPECT_EQ(player.get_n_active_animations(placeable), 1u);
	player.tick(sec);
	EXPECT_FLOAT_EQ(x_of(placeable), 5);
}

TEST(AnimationPlayer, AStackMultipliesOntoThePlaceablesMatrix)
{
	LineAnimation line(2, 2*sec);
	ScaleAnimation scale(3, sec);
	Placeable placeable;
	// A non-identity base shows that the stack multiplies onto the placeable's matrix from the
	// left: base, then line, then scale.
	const Matrix base = Matrix::translation(Vector3(0, 5, 0))*Matrix::rotation(1.5f, Vector3(0, 0, 1));
	placeable.set_matrix(base);
	AnimationPlayer player;
	player.play_stacked(placeable, line.animation, 1);
	player.play_stacked(placeable, scale.animation, 1);
	EXPECT_EQ(player.get_n_active_animations(placeable), 2u);

	// Durations count microseconds, so 500000 is half a second.
	player.tick(Duration(500000));
	expect_near(placeable.get_matrix(), base*matrix_at(line.animation, Duration(500000))*matrix_at(scale.animation, Duration(500000)), 1e-5f);
	player.tick(Duration(500000));
	expect_near(placeable.get_matrix(), base*matrix_at(line.animation, sec)*matrix_at(scale.animation, sec), 1e-5f);
	// The scale has ended: from now on only the line applies.
	EXPECT_EQ(player.get_n_active_animations(placeable), 1u);
	player.tick(Duration(500000));
	expect_near(placeable.get_matrix(), base*matrix_at(line.animation, Duration(1500000)), 1e-5f);
	player.tick(sec);
	// At 2.5 s the line has ended too, and the matrix stays at its final value.
	EXPECT_EQ(player.get_n_active_animations(placeable), 0u);
	expect_near(placeable.get_matrix(), base*matrix_at(line.animation, 2*sec), 1e-5f);
}

TEST(AnimationPlayer, StackingOnASingleAnimationKeepsItAtTheBottom)
{
	LineAnimation line(2, 2*sec);
	ScaleAnimation scale(3, 2*sec);
	Placeable placeable;
	placeable.set_matrix(Matrix::translation(Vector3(0, 5, 0)));
	AnimationPlayer player;
	player.play(placeable, line.animation, 1);
	player.play_stacked(placeable, scale.animation, 1);
	player.tick(sec);
	// The single animation's identity base, not the placeable's matrix.
	expect_near(placeable.get_matrix(), matrix_at(line.animation, sec)*matrix_at(scale.animation, sec), 1e-5f);

	// A plain play replaces the whole stack.
	player.play(placeable, line.animation, 1);
	EXPECT_EQ(player.get_n_active_animations(placeable), 1u);
	player.tick(sec);
	expect_near(placeable.get_matrix(), matrix_at(line.animation, sec));
}

TEST(AnimationPlayer, SpeedScalesTheStepsInWholeMicroseconds)
{
	LineAnimation half(2, 2*sec);
	Placeable slow;
	LineAnimation third(10, 10*sec);
	Placeable thirds;
	AnimationPlayer player;
	// At half speed the 2 s animation needs four 1 s ticks; at a third of the speed, each tick
	// advances 333333 µs.
	player.play(slow, half.animation, 0.5f);
	player.play(thirds, third.animation, 1.0f/3);
	for(unsigned i=0; i<3; ++i)
		player.tick(sec);
	EXPECT_EQ(player.get_n_active_animations(slow), 1u);
	// Three thirds of a second, each truncated to 333333 µs.
	EXPECT_NEAR(x_of(thirds), 0.999999f, 1e-7f);

	player.tick(sec);
	EXPECT_EQ(player.get_n_active_animations(slow), 0u);
	EXPECT_FLOAT_EQ(x_of(slow), 2);
	// Ended: nothing writes the placeable any more.
	slow.set_matrix(Matrix());
	player.tick(sec);
	EXPECT_FLOAT_EQ(x_of(slow), 0);
}

TEST(AnimationPlayer, AnAnimationWithoutKeyFramesNeverEnds)
{
	Animation empty;
	Placeable placeable;
	AnimationPlayer player;
	// With no key frames there is no end time, so only stop removes it.
	player.play(placeable, empty, 1);
	for(unsigned i=0; i<3; ++i)
		player.tick(sec);
	EXPECT_EQ(player.get_n_active_animations(placeable), 1u);
	player.stop(placeable, empty);
	EXPECT_EQ(player.get_n_active_animations(placeable), 0u);
}

TEST(AnimationPlayer, AnObserverKeepsItsTargetAndGetsThePlaceable)
{
	LineAnimation line(2, sec);
	line.animation.add_event(sec, "done");
	Placeable placeable;
	Observer observer;
	AnimationPlayer player;
	player.observe_events(placeable, observer);
	// Registering the same observer twice still delivers each event once, giving one "done" per
	// run below.
	player.observe_events(placeable, observer);
	player.play(placeable, line.animation, 1);
	player.tick(sec);
	player.tick(sec);
	EXPECT_EQ(player.get_n_active_animations(placeable), 0u);

	// Still registered after the target's animation ended.
	player.play(placeable, line.animation, 1);
	player.tick(sec);
	EXPECT_EQ(observer.names, (std::vector<std::string>{ "done", "done" }));
	EXPECT_EQ(observer.placeables, (std::vector<Placeable*>{ &placeable, &placeable }));

	// Without a placeable, unobserve_events removes the observer from every target.
	player.unobserve_events(observer);
	player.play(placeable, line.animation, 1);
	player.tick(sec);
	EXPECT_EQ(observer.names.size(), 2u);
}

TEST(AnimationPlayer, StoppingRemovesOneAnimationOrTheWholeTarget)
{
	LineAnimation a(2, 2*sec);
	LineAnimation b(4, 2*sec);
	LineAnimation other(1, sec);
	Placeable placeable;
	AnimationPlayer player;
	// Stopping on a target that plays nothing does not throw.
	player.stop(placeable, a.animation);
	player.stop(placeable);

	player.play_stacked(placeable, a.animation, 1);
	player.play_stacked(placeable, b.animation, 1);
	// An animation that is not in the stack is ignored.
	player.stop(placeable, other.animation);
	EXPECT_EQ(player.get_n_active_animations(placeable), 2u);
	player.stop(placeable, a.animation);
	EXPECT_EQ(player.get_n_active_animations(placeable), 1u);
	player.tick(sec);
	// Only b remains: at 1 s, x is 2, half of 4.
	EXPECT_FLOAT_EQ(x_of(placeable), 2);
	player.stop(placeable);
	EXPECT_EQ(player.get_n_active_animations(placeable), 0u);

	// Stopping a target that plays nothing drops its observers too.
	Observer observer;
	other.animation.add_event(Vyn::Time::zero, "start");
	player.observe_events(placeable, observer);
	player.stop(placeable, a.animation);
	player.play(placeable, other.animation, 1);
	player.tick(sec);
	EXPECT_TRUE(observer.names.empty());
}

TEST(AnimationPlayer, ObserversMayStopAPlaceableAndDestroyIt)
{
	LineAnimation line(2, 2*sec);
	line.animation.add_event(sec, "halfway");
	// Both paths must survive the same callbacks.
	for(bool stacked: { false, true })
	{
		SCOPED_TRACE(stacked ? "stacked" : "single");
		auto first = std::make_unique<Placeable>();
		auto second = std::make_unique<Placeable>();
		// Targets are visited in address order: the victim comes after the one whose event kills it.
		std::unique_ptr<Placeable>& killer = (first.get()<second.get() ? first : second);
		std::unique_ptr<Placeable>& victim = (first.get()<second.get() ? second : first);

		AnimationPlayer player;
		Observer observer;
		// During the killer's event, the action stops and destroys the victim before the tick
		// reaches it, then stops and destroys the killer; the tick must not touch either
		// afterwards.
		observer.action = [&](Placeable* placeable) {
			player.stop(*victim);
			victim.reset();
			player.stop(*placeable);
			killer.reset();
		};
		player.observe_events(*killer, observer);
		for(Placeable* placeable: { killer.get(), victim.get() })
		{
			if(stacked)
				player.play_stacked(*placeable, line.animation, 1);
			else
				player.play(*placeable, line.animation, 1);
		}
		player.tick(sec);
		player.tick(sec);
		// The second tick finds nothing left, so only the one halfway event arrives.
		EXPECT_EQ(observer.names, std::vector<std::string>{ "halfway" });
	}
}

TEST(AnimationPlayer, ObserversMayStartAnimationsThatRunFromTheNextTick)
{
	LineAnimation line(2, sec);
	line.animation.add_event(sec, "done");
	LineAnimation next(10, 10*sec);
	Placeable placeable;
	AnimationPlayer player;
	Observer observer;
	// Starts a 10 s line from inside the done event.
	observer.action = [&](Placeable* p) { player.play(*p, next.animation, 1); };
	player.observe_events(placeable, observer);
	player.play(placeable, line.animation, 1);
	player.tick(sec);
	// The ended animation does not take the new one with it.
	EXPECT_EQ(player.get_n_active_animations(placeable), 1u);
	// The new animation has not run yet: x is still the old line's end value, 2.
	EXPECT_FLOAT_EQ(x_of(placeable), 2);
	player.tick(sec);
	// One second into next, x is 1, a tenth of 10.
	EXPECT_FLOAT_EQ(x_of(placeable), 1);
}

TEST(AnimationPlayer, ObserversMayUnobserveThemselvesAndOthers)
{
	LineAnimation line(2, 2*sec);
	line.animation.add_event(sec, "one");
	line.animation.add_event(2*sec, "two");
	Placeable placeable;
	AnimationPlayer player;
	Observer later;
	// Heap-allocated so that the action can delete it mid-event, after unobserving later on this
	// placeable and itself everywhere.
	auto* first = new Observer;
	first->action = [&](Placeable* p) {
		player.unobserve_events(*p, later);
		player.unobserve_events(*first);
		delete first;
	};
	player.observe_events(placeable, *first);
	player.observe_events(placeable, later);
	player.play(placeable, line.animation, 1);
	player.tick(sec);
	player.tick(sec);
	// later was dropped before any event reached it, and the deleted observer is not called for
	// "two".
	EXPECT_TRUE(later.names.empty());
	// The animation still runs to its end.
	EXPECT_EQ(player.get_n_active_animations(placeable), 0u);
}
