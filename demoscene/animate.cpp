// Starting an animation over a segment, and its sequence-file statements.
#include "demoscene/animate.h"

#include <stdexcept>

#include "datafile/collection.h"
#include "datafile/load_value.h"
#include "demoscene/demo.h"
#include "gl/animation/animated_object.h"
#include "gl/animation/animation.h"
#include "gl/animation/animation_player.h"

namespace Vyn::DemoScene {

// Goes through set_target so that object is worked out from the same placeable as target.
Animate::Animate(GL::Placeable& target_, const GL::Animation& animation_, GL::AnimationPlayer& player_):
	animation(&animation_),
	player(&player_)
{
	set_target(target_);
}

void Animate::set_target(GL::Placeable& placeable)
{
	target = &placeable;
	// Null unless the placeable is also a GL::AnimatedObject; start then uses that interface
	// instead of the plain placeable.
	object = dynamic_cast<GL::AnimatedObject*>(&placeable);
}

void Animate::validate() const
{
	if(!target)
		throw std::logic_error("null target");
	if(!animation)
		throw std::logic_error("null animation");
	if(!player)
		throw std::logic_error("null player");
}

void Animate::start(float, float length)
{
	float speed = 1;
	// speed is the duration in seconds over the length in beats: an 8 s animation on a 4-beat
	// segment plays at speed 2, which lasts 4 beats when one beat is one second of animation.
	if(!animation->is_looping() && length!=0)
		speed = static_cast<float>(animation->get_duration()/Time::sec/length);

	// The AnimatedObject overloads are chosen whenever the cast succeeded; stacked only picks
	// play_stacked over play.
	if(object)
	{
		if(stacked)
			player->play_stacked(*object, *animation, speed);
		else
			player->play(*object, *animation, speed);
	}
	else if(stacked)
		player->play_stacked(*target, *animation, speed);
	else
		player->play(*target, *animation, speed);
}


Animate::Loader::Loader(Animate& action, Demo& demo_):
	DataFile::DerivedObjectLoader<Animate, Action::Loader>(action, demo_)
{
	// Taken from the demo, not from the file, so every loaded Animate uses the demo's player.
	derived.player = &demo.get_animation_player();
	add("animation", &Loader::animation);
	// Bound straight to the member, with no loader function in between.
	add("stacked", &Animate::stacked);
	add("target", &Loader::target);
}

void Animate::Loader::animation(const std::string& name)
{
	derived.animation = &demo.get_resources().get<GL::Animation>(name);
}

void Animate::Loader::target(const std::string& name)
{
	// get_thing throws before set_target runs, so a failed lookup leaves target and object as they
	// were.
	derived.set_target(*demo.get_thing<GL::Placeable>(name));
}

} // namespace Vyn::DemoScene
