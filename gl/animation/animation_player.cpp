// Plays animations on placeable things and passes their events on.
#include "gl/animation/animation_player.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "gl/animation/animated_object.h"

namespace Vyn::GL {

// Plays animations on placeables and advances them all with tick, keeping one target per placeable
// in slots. A target runs either its first running animation alone or, when stacked, every running
// one multiplied onto a base matrix. For an AnimatedObject it also writes uniforms and pose
// matrices, then passes events to the target's observers. Calls made while ticking, including
// those from observers, never erase anything: they mark entries stopped or starting, null
// observers and set deferred, and the outermost tick ends with sweep to apply them.
AnimationPlayer::AnimationPlayer() = default;

AnimationPlayer::~AnimationPlayer() = default;

AnimationPlayer::Target& AnimationPlayer::play(Placeable& placeable, const Animation& animation, float speed)
{
	return play_(placeable, animation, false, speed);
}

AnimationPlayer::Target& AnimationPlayer::play_stacked(Placeable& placeable, const Animation& animation, float speed)
{
	return play_(placeable, animation, true, speed);
}

AnimationPlayer::Target& AnimationPlayer::play(AnimatedObject& object, const Animation& animation, float speed)
{
	return play_(object, animation, false, speed);
}

AnimationPlayer::Target& AnimationPlayer::play_stacked(AnimatedObject& object, const Animation& animation, float speed)
{
	return play_(object, animation, true, speed);
}

void AnimationPlayer::observe_events(Placeable& placeable, AnimationEventObserver& observer)
{
	// Creates the target when the placeable has none, so observing alone keeps a slot alive; an
	// observer already registered is not added twice.
	std::vector<AnimationEventObserver*>& observers = get_slot(placeable).observers;
	if(std::find(observers.begin(), observers.end(), &observer)==observers.end())
		observers.push_back(&observer);
}

void AnimationPlayer::unobserve_events(Placeable& placeable, AnimationEventObserver& observer)
{
	auto slot = slots.find(&placeable);
	if(slot==slots.end())
		return;

	std::vector<AnimationEventObserver*>& observers = slot->second.observers;
	auto i = std::find(observers.begin(), observers.end(), &observer);
	if(i==observers.end())
		return;
	// During a tick Target::on_event walks observers by index, so the entry is nulled rather than
	// erased to keep later indices in place; sweep drops it.
	if(ticking)
	{
		*i = nullptr;
		deferred = true;
	}
	else
		observers.erase(i);
}

void AnimationPlayer::unobserve_events(AnimationEventObserver& observer)
{
	for(auto& slot: slots)
		unobserve_events(*slot.first, observer);
}

void AnimationPlayer::stop(Placeable& placeable, const Animation& animation)
{
	auto slot = slots.find(&placeable);
	if(slot==slots.end())
		return;

	Target& target = slot->second;
	// With no active animation this skips the search and removes the target at once.
	if(target.count_animations())
	{
		auto playing = std::find_if(target.animations.begin(), target.animations.end(), [&animation](const PlayingAnimation& p) {
			return p.animation==&animation && p.state!=PlayingAnimation::STOPPED;
		});
		if(playing==target.animations.end())
			return;
		stop_entry(target, *playing);
		if(target.count_animations())
			return;
	}
	// Removing the target also drops its observers, whether the last animation just stopped or
	// none was active.
	remove_target(slot);
}

void AnimationPlayer::stop(Placeable& placeable)
{
	auto slot = slots.find(&placeable);
	if(slot!=slots.end())
		remove_target(slot);
}

unsigned AnimationPlayer::get_n_active_animations(const Placeable& placeable) const
{
	auto slot = slots.find(const_cast<Placeable*>(&placeable));
	return slot==slots.end() ? 0 : slot->second.count_animations();
}

void AnimationPlayer::tick(const Time::Duration& step)
{
	// Counts the tick depth for nested ticks started from observers; the destructor sweeps after
	// the outermost one, also when update throws.
	struct Depth
	{
		AnimationPlayer& player;

		explicit Depth(AnimationPlayer& p): player(p) { ++player.ticking; }
		~Depth()
		{
			if(!--player.ticking && player.deferred)
				player.sweep();
		}
	} depth(*this);

	for(auto slot = slots.begin(); slot!=slots.end(); )
	{
		Target& target = slot->second;
		update(target, step);
		// Taken before the erase below, which would invalidate slot.
		auto next = std::next(slot);
		if(!target.count_animations() && !target.has_observers())
		{
			// Inside a nested tick an outer one may still be using the target.
			if(ticking==1)
				slots.erase(slot);
			else
				deferred = true;
		}
		slot = next;
	}
}

AnimationPlayer::Target& AnimationPlayer::get_slot(Placeable& placeable)
{
	// The placeable is both the key and the constructor argument of a new target; an existing
	// target is returned unchanged.
	return slots.try_emplace(&placeable, placeable).first->second;
}

AnimationPlayer::Target& AnimationPlayer::play_(Placeable& placeable, const Animation& animation, bool stacked, float speed)
{
	Target& target = get_slot(placeable);
	// A plain play replaces everything, with an identity base; a stack started on a target with no
	// active animation keeps the placeable's current matrix as the base that the stacked matrices
	// multiply onto.
	if(!stacked)
	{
		stop_all(target);
		target.base_matrix = Matrix();
	}
	else if(!target.count_animations())
		target.base_matrix = placeable.get_matrix();

	target.stacked = stacked;
	target.armature = animation.get_armature();
	// An entry started during a tick stays STARTING and is not advanced until sweep makes it
	// RUNNING, so it first moves on the next tick.
	const PlayingAnimation::State state = (ticking ? PlayingAnimation::STARTING : PlayingAnimation::RUNNING);
	target.animations.push_back({ &animation, speed, Animation::Iterator(animation), state });
	// Set when ticking so that sweep runs and promotes the new entry.
	deferred = deferred || ticking;
	return target;
}

AnimationPlayer::Target& AnimationPlayer::play_(AnimatedObject& object, const Animation& animation, bool stacked, float speed)
{
	// The placeable overload does the work; recording the object afterwards makes update write
	// uniforms and poses.
	Target& target = play_(static_cast<Placeable&>(object), animation, stacked, speed);
	target.object = &object;
	return target;
}

void AnimationPlayer::stop_entry(Target& target, PlayingAnimation& entry)
{
	// During a tick the entry may be the one being iterated over, so it is only marked; removal
	// waits for sweep.
	if(ticking)
	{
		entry.state = PlayingAnimation::STOPPED;
		deferred = true;
	}
	else
		target.animations.remove_if([&entry](const PlayingAnimation& p) { return &p==&entry; });
}

void AnimationPlayer::stop_all(Target& target)
{
	if(ticking)
		for(PlayingAnimation& entry: target.animations)
			stop_entry(target, entry);
	else
		target.animations.clear();
}

void AnimationPlayer::remove_target(SlotMap::iterator slot)
{
	if(!ticking)
	{
		slots.erase(slot);
		return;
	}

	// While ticking, the target is emptied in place rather than erased; sweep then finds it
	// without animations or observers and erases it.
	Target& target = slot->second;
	stop_all(target);
	target.stacked = false;
	std::fill(target.observers.begin(), target.observers.end(), nullptr);
	deferred = true;
}

void AnimationPlayer::update(Target& target, const Time::Duration& step)
{
	if(target.stacked)
		return update_stacked(target, step);

	// A non-stacked target advances only its first RUNNING entry; STARTING and STOPPED ones wait.
	auto running = std::find_if(target.animations.begin(), target.animations.end(), [](const PlayingAnimation& p) {
		return p.state==PlayingAnimation::RUNNING;
	});
	if(running!=target.animations.end())
		update_single(target, *running, step);
}

// The placeable is not touched once observers have had the events.
void AnimationPlayer::update_single(Target& target, PlayingAnimation& entry, const Time::Duration& step)
{
	// Speed scales the step: at speed 2 a 10 ms tick moves the iterator 20 ms.
	entry.iterator += step*entry.speed;
	target.placeable->set_matrix(entry.iterator.get_matrix());
	if(target.object)
	{
		write_uniforms(*target.object, entry);
		if(target.armature)
			write_pose(target, entry);
	}
	// Events go to the target, whose on_event passes them on with the target's placeable.
	entry.iterator.dispatch_events(target);
	if(entry.iterator.is_end())
		stop_entry(target, entry);
}

void AnimationPlayer::update_stacked(Target& target, const Time::Duration& step)
{
	Matrix matrix = target.base_matrix;
	bool running = false;
	for(PlayingAnimation& entry: target.animations)
		if(entry.state==PlayingAnimation::RUNNING)
		{
			entry.iterator += step*entry.speed;
			// Matrices are multiplied in start order: with base B and running entries with
			// matrices M1 then M2, the placeable gets B·M1·M2.
			matrix *= entry.iterator.get_matrix();
			if(target.object)
				write_uniforms(*target.object, entry);
			running = true;
		}
	// A stack started during this tick waits for the next.
	if(!running)
		return;
	target.placeable->set_matrix(matrix);
	if(target.object && target.armature)
		write_stacked_pose(target);

	// Entries that observers add or stop meanwhile are skipped.
	for(PlayingAnimation& entry: target.animations)
		if(entry.state==PlayingAnimation::RUNNING)
		{
			// This second pass runs after the matrix and pose are written, so observers see the
			// combined state of the tick.
			entry.iterator.dispatch_events(target);
			if(entry.iterator.is_end())
				stop_entry(target, entry);
		}

	// With nothing active the target leaves stacked mode, so update routes it through the single
	// path again.
	if(!target.count_animations())
		target.stacked = false;
}

// Later animations of a stack overwrite uniforms of the same name.
void AnimationPlayer::write_uniforms(AnimatedObject& object, const PlayingAnimation& entry)
{
	const Animation& animation = *entry.animation;
	const unsigned count = animation.get_n_uniforms();
	if(!count)
		return;
	// Fails as "AnimatedObject::get_shader_data" without shader data.
	object.get_shader_data();
	for(unsigned i=0; i<count; ++i)
	{
		const KeyFrame::AnimatedUniform value = entry.iterator.get_uniform(i);
		// Uniform values with a size outside 1 to 4 are skipped.
		if(value.size>=1 && value.size<=4)
			object.set_uniform(animation.get_uniform_name(i), value);
	}
}

void AnimationPlayer::write_pose(Target& target, const PlayingAnimation& entry)
{
	const unsigned last = target.armature->get_max_link_index();
	// The test comes after the call, so links 0 through last are all written, even when last is
	// the largest unsigned value, where a loop condition would wrap.
	for(unsigned link=0; ; ++link)
	{
		target.object->set_pose_matrix(link, entry.iterator.get_pose_matrix(link));
		if(link==last)
			break;
	}
}

// Each link's matrices of the entries with an armature, multiplied in start order.
void AnimationPlayer::write_stacked_pose(Target& target)
{
	const unsigned last = target.armature->get_max_link_index();
	for(unsigned link=0; ; ++link)
	{
		// Starts from identity; entries without an armature leave the link's matrix unchanged.
		Matrix pose;
		for(const PlayingAnimation& entry: target.animations)
			if(entry.state==PlayingAnimation::RUNNING && entry.animation->get_armature())
				pose *= entry.iterator.get_pose_matrix(link);
		target.object->set_pose_matrix(link, pose);
		if(link==last)
			break;
	}
}

// After the outermost tick: what was stopped goes, what was started runs.
void AnimationPlayer::sweep()
{
	deferred = false;
	for(auto slot = slots.begin(); slot!=slots.end(); )
	{
		Target& target = slot->second;
		// Stopped entries go, and every remaining one, STARTING included, becomes RUNNING.
		target.animations.remove_if([](const PlayingAnimation& p) { return p.state==PlayingAnimation::STOPPED; });
		for(PlayingAnimation& entry: target.animations)
			entry.state = PlayingAnimation::RUNNING;
		std::erase(target.observers, nullptr);

		auto next = std::next(slot);
		// Same rule as in tick: a target with neither animations nor observers goes, after the
		// nulled observers were erased just above.
		if(target.animations.empty() && target.observers.empty())
			slots.erase(slot);
		slot = next;
	}
}


void AnimationPlayer::Target::on_event(Placeable*, const std::string& name, const Variant& value)
{
	// Observers registered meanwhile wait for the next event.
	const std::size_t count = observers.size();
	// Checking both bounds keeps the loop inside the vector if it shrinks meanwhile; nulled
	// observers are skipped.
	for(std::size_t i=0; i<count && i<observers.size(); ++i)
		if(AnimationEventObserver* observer = observers[i])
			observer->on_event(placeable, name, value);
}

// STARTING entries count as active, so a play during a tick keeps its target alive.
unsigned AnimationPlayer::Target::count_animations() const
{
	return std::count_if(animations.begin(), animations.end(), [](const PlayingAnimation& p) {
		return p.state!=PlayingAnimation::STOPPED;
	});
}

bool AnimationPlayer::Target::has_observers() const
{
	// Nulled observers do not count.
	return std::any_of(observers.begin(), observers.end(), [](const AnimationEventObserver* o) { return o; });
}

} // namespace Vyn::GL
