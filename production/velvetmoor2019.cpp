// The production's demo: the main stage, the fade overlay over it, the named objects and the sequence.
#include "production/velvetmoor2019.h"

#include <algorithm>

#include "datafile/collection.h"
#include "gl/animation/animated_object.h"
#include "production/resources.h"
#include "production/spawn.h"

using namespace Vyn;

namespace {

// Object names are stored among the demo's things under this prefix, so "cube" becomes the thing
// "objects/cube".
const std::string object_prefix = "objects/";

}

// Members are built in declaration order, so fade_overlay exists before main_stage receives it.
// fade_overlay takes the base's resources member, while main_stage takes the constructor's own
// parameter.
Velvetmoor2019::Velvetmoor2019(Graphics::Window& window, Graphics::GLContext& context, Resources& resources):
	Demo(window, context, resources),
	fade_overlay(this->resources),
	main_stage(resources, fade_overlay)
{
	add_stage("main_stage", main_stage);
	add_thing("top_fade", &fade_overlay);
	fade_overlay.set_color(GL::Color(0, 0, 0, 1));
	sequencer.add_static_action(main_stage.get_beat_counter());
	// The action type and the tempo must be set before the sequence is loaded, or "spawn"
	// statements and beat times in the file would not be understood.
	sequencer.register_action_type<Spawn>("spawn");
	// Before loading: the file's beats are beats of 90 per minute.
	sequencer.set_beats_per_minute(90);
	DataFile::load(sequencer, this->resources, "velvetmoor2019.seq", static_cast<Demo&>(*this));
}

// objects is declared first, so it would normally be destroyed last. Resetting each object here
// deletes them in insertion order while the stage and overlay still exist.
Velvetmoor2019::~Velvetmoor2019()
{
	for(std::unique_ptr<GL::AnimatedObject>& object: objects)
		object.reset();
}

void Velvetmoor2019::tick()
{
	// The music is set on the first tick that finds no decoder, not during construction.
	if(!music_decoder)
		set_music("Quilby.mp3");
	Demo::tick();
}

GL::AnimatedObject* Velvetmoor2019::get_object(const std::string& name) const
{
	const ThingMap::const_iterator i = things.find(object_prefix+name);
	// A missing thing, or one that does not hold a Placeable*, gives null. The dynamic_cast also
	// gives null for a Placeable that is not an AnimatedObject.
	if(i==things.end() || !i->second.holds<GL::Placeable*>())
		return nullptr;
	return dynamic_cast<GL::AnimatedObject*>(i->second.value<GL::Placeable*>());
}

void Velvetmoor2019::add_object(const std::string& name, GL::AnimatedObject* object)
{
	// A null object is still stored under the name but is not kept.
	if(object)
		keep_object(std::unique_ptr<GL::AnimatedObject>(object));
	add_thing<GL::Placeable>(object_prefix+name, object);
}

GL::AnimatedObject* Velvetmoor2019::keep_object(std::unique_ptr<GL::AnimatedObject> object)
{
	GL::AnimatedObject* kept = object.get();
	const auto held = [kept](const std::unique_ptr<GL::AnimatedObject>& o){ return o.get()==kept; };
	// If the pointer is already held, the new unique_ptr releases it instead of deleting it. That
	// is how add_object can pass back an object that keep_object already owns.
	if(std::find_if(objects.begin(), objects.end(), held)==objects.end())
		objects.push_back(std::move(object));
	else
		object.release();
	return kept;
}
