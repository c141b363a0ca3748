// Plays animations on placeable things and passes their events on.
#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/time_duration.h"
#include "core/variant.h"
#include "gl/animation/animation.h"
#include "gl/animation/animation_event_observer.h"
#include "gl/matrix.h"
#include "gl/placeable.h"

namespace Vyn::GL {

class AnimatedObject;
class Armature;

/* One target per placeable plays either one animation or a stack of them,
whose matrices multiply in start order.  Placeables, animations and
observers are not owned: a placeable is stopped before it goes, and an
animation outlives its playing.  Observers may call play, stop and
unobserve_events from on_event: what they remove during a tick goes when
the tick ends, and what they start runs from the next tick on. */
class AnimationPlayer
{
public:
	class Target;

	struct PlayingAnimation
	{
		enum State
		{
			RUNNING,
			// Started during a tick; runs from the next one.
			STARTING,
			// Stopped during a tick; goes when it ends.
			STOPPED
		};

		const Animation* animation;
		// Animation time per player time.
		float speed;
		Animation::Iterator iterator;
		State state;
	};

private:
	using SlotMap = std::map<Placeable*, Target>;

	SlotMap slots;
	// The nesting depth of tick; removals wait while it is above 0.
	unsigned ticking = 0;
	// Something waits for the end of the tick.
	bool deferred = false;

public:
	AnimationPlayer();
	AnimationPlayer(const AnimationPlayer&) = delete;
	AnimationPlayer& operator=(const AnimationPlayer&) = delete;
	~AnimationPlayer();

	/* Replaces whatever the placeable plays by the animation, on an identity
	base.  Speed is a factor on the ticks' steps. */
	Target& play(Placeable& placeable, const Animation& animation, float speed);
	/* Adds the animation on top of the placeable's stack.  A placeable that
	plays nothing starts its stack on its current matrix. */
	Target& play_stacked(Placeable& placeable, const Animation& animation, float speed);
	/* The same on an animated object, which then also gets the animations'
	uniforms and poses.  The other operations take an animated object as
	its placeable. */
	Target& play(AnimatedObject& object, const Animation& animation, float speed);
	Target& play_stacked(AnimatedObject& object, const Animation& animation, float speed);

	// An observer keeps the target after its last animation has ended.
	void observe_events(Placeable& placeable, AnimationEventObserver& observer);
	// Nothing happens when the target or the observer is not there.
	void unobserve_events(Placeable& placeable, AnimationEventObserver& observer);
	// From every target.
	void unobserve_events(AnimationEventObserver& observer);

	/* Stops the first playing of the animation; the target goes, observers
	included, when nothing plays any more.  Nothing happens without a
	target. */
	void stop(Placeable& placeable, const Animation& animation);
	// Removes the target, observers included.
	void stop(Placeable& placeable);

	// 0 without a target.
	unsigned get_n_active_animations(const Placeable& placeable) const;

	/* Advances every running animation by the step times its speed (whole
	microseconds, truncated), writes the matrices (and, on animated objects,
	the uniforms and poses), reports due events to the targets' observers
	and removes what ended.  Errors of the animations, the animated objects
	and the observers pass through; pose animation fails with
	std::logic_error "pose animations are currently unimplemented" after
	the target's matrix and uniforms are written. */
	void tick(const Time::Duration& step);

private:
	Target& get_slot(Placeable& placeable);
	Target& play_(Placeable& placeable, const Animation& animation, bool stacked, float speed);
	Target& play_(AnimatedObject& object, const Animation& animation, bool stacked, float speed);
	void stop_entry(Target& target, PlayingAnimation& entry);
	void stop_all(Target& target);
	void remove_target(SlotMap::iterator slot);
	void update(Target& target, const Time::Duration& step);
	void update_single(Target& target, PlayingAnimation& entry, const Time::Duration& step);
	void update_stacked(Target& target, const Time::Duration& step);
	static void write_uniforms(AnimatedObject& object, const PlayingAnimation& entry);
	static void write_pose(Target& target, const PlayingAnimation& entry);
	static void write_stacked_pose(Target& target);
	void sweep();
};

// The animations and observers of one placeable.
class AnimationPlayer::Target: public AnimationEventObserver
{
	friend class AnimationPlayer;

private:
	Placeable* placeable;
	// Set when started as an animated object.
	AnimatedObject* object = nullptr;
	Matrix base_matrix;
	// Of the animation started last.
	const Armature* armature = nullptr;
	std::list<PlayingAnimation> animations;
	bool stacked = false;
	// Null entries are observers removed during a tick.
	std::vector<AnimationEventObserver*> observers;

public:
	explicit Target(Placeable& p): placeable(&p) { }

	Placeable& get_placeable() const { return *placeable; }
	// Null unless started as an animated object.
	AnimatedObject* get_object() const { return object; }
	const Armature* get_armature() const { return armature; }

	/* Passes the event to each observer in the order registered, with this
	target's placeable in place of the one given. */
	void on_event(Placeable*, const std::string& name, const Variant& value) override;

private:
	// The animations not stopped.
	unsigned count_animations() const;
	bool has_observers() const;
};

} // namespace Vyn::GL
