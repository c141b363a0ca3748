// The sequence action that starts an animation on a thing of the demo.
#pragma once

#include "datafile/object_loader.h"
#include "demoscene/action.h"

namespace Vyn::GL {
class AnimatedObject;
class Animation;
class AnimationPlayer;
class Placeable;
} // namespace Vyn::GL

namespace Vyn::DemoScene {

/* At its start the player plays the animation on the target, at the speed
that makes a non-looping animation last the segment; a looping one, or one
on a segment of length 0, plays at speed 1. Ending the segment does not stop
it. An animated object target also gets the animation's uniforms and poses. */
class Animate: public Action
{
public:
	/* Takes the demo's animation player. "animation" NAME: the GL::Animation
	of that name in the demo's resources (their lookup failure otherwise);
	"stacked" BOOL; "target" NAME: the demo's thing of that name, added as a
	GL::Placeable* (key_error, type_mismatch otherwise). */
	class Loader: public DataFile::DerivedObjectLoader<Animate, Action::Loader>
	{
	public:
		Loader(Animate& action, Demo& demo);

	private:
		void animation(const std::string& name);
		void target(const std::string& name);
	};

private:
	GL::Placeable* target = nullptr;
	// target as an animated object, or null.
	GL::AnimatedObject* object = nullptr;
	const GL::Animation* animation = nullptr;
	// Joins the target's running animations instead of replacing them.
	bool stacked = false;
	GL::AnimationPlayer* player = nullptr;

public:
	Animate() = default;
	Animate(GL::Placeable& target, const GL::Animation& animation, GL::AnimationPlayer& player);

	// Throws std::logic_error "null target", "null animation", then "null player".
	void validate() const override;
	void start(float beat, float length) override;

private:
	void set_target(GL::Placeable& placeable);
};

} // namespace Vyn::DemoScene
