// Stepping the schedule from boundary to boundary.
#include "demoscene/sequencer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/maputils.h"
#include "demoscene/animate.h"
#include "demoscene/fade.h"
#include "demoscene/set_camera.h"
#include "demoscene/use_in_view.h"

namespace Vyn::DemoScene {

namespace {

// Serves as the length given to static actions and as next_event when no boundary is left.
constexpr float largest_float = std::numeric_limits<float>::max();

// The whole beat at or below beat, saturated to the range of int.
int whole_beat(float beat)
{
	// For example, 3.7 gives 3, -0.5 gives -1 and 3e9 gives INT_MAX.
	const float floored = std::floor(beat);
	// -2^31 and 2^31 are floats; INT_MAX is not.
	constexpr float int_limit = 2147483648.0f;
	if(floored>=int_limit)
		return INT_MAX;
	if(floored<-int_limit)
		return INT_MIN;
	return static_cast<int>(floored);
}

} // namespace

Sequencer::Sequencer(float beats_per_minute)
{
	set_beats_per_minute(beats_per_minute);
	register_action_type<Animate>("animate");
	register_action_type<FadeOverlay::Fade>("fade");
	register_action_type<Stage::UseInView>("use_stage");
	register_action_type<Stage::SetCamera>("set_camera");
}

void Sequencer::set_beats_per_minute(float bpm)
{
	if(!std::isfinite(bpm) || bpm<=0)
		throw std::invalid_argument("Sequencer::set_beats_per_minute");
	// At 120 bpm a beat lasts 0.5 s. A bpm so large that the length truncates to zero is refused.
	const Time::Duration length = Time::min/static_cast<double>(bpm);
	if(length<=Time::zero)
		throw std::invalid_argument("Sequencer::set_beats_per_minute");
	beat_length = length;
	// Rebasing the clock at the current beat keeps a tempo change from moving the position.
	restart_clock();
}

Action& Sequencer::get_named_action(const std::string& name) const
{
	return *map_lookup(named_actions, name);
}

void Sequencer::set_named_action(const std::string& name, std::unique_ptr<Action> action)
{
	if(!action)
		throw std::invalid_argument("Sequencer::set_named_action");
	// The raw pointer is taken before the move; the object itself stays where it is, now owned by
	// owned_actions.
	named_actions[name] = action.get();
	add_owned_action(std::move(action));
}

void Sequencer::add_owned_action(std::unique_ptr<Action> action)
{
	owned_actions.push_back(std::move(action));
}

void Sequencer::add_action(Action& action, float start_beat, float end_beat)
{
	// Written to refuse NaN as well.
	if(!(start_beat>=0 && start_beat<=end_beat))
		throw std::invalid_argument("Sequencer::add_action");
	// The window is kept as positions in the schedule.
	if(started)
		throw std::logic_error("Sequencer::add_action");

	// Sorted once when the sequence starts: inserting each in its place would
	// cost a move of the later segments every time.
	segments.push_back(Segment{ &action, start_beat, end_beat });
}

void Sequencer::add_static_action(Action& action)
{
	static_actions.push_back(&action);
}

void Sequencer::tick(const Time::Duration& dt)
{
	if(dt<Time::zero)
		throw std::invalid_argument("Sequencer::tick");

	// The sequence starts on the first tick even when dt is zero.
	if(!started)
		start_sequence();
	if(finished())
		return;

	elapsed += dt;
	// With origin 4, 1.25 s elapsed and 0.5 s beats, the target is beat 6.5.
	advance(static_cast<float>(clock_origin+elapsed/beat_length));
}

void Sequencer::seek(float beat)
{
	// Before the start current_beat is 0, so a negative beat is refused here too.
	if(!std::isfinite(beat) || current_beat>beat)
		throw std::logic_error("Sequencer::seek");

	if(started)
	{
		advance(beat);
		// The next tick then counts from the beat just reached.
		restart_clock();
	}
	else
		current_beat = beat;
}

void Sequencer::start_sequence()
{
	// Equal starts keep the order in which they were added.
	std::stable_sort(segments.begin(), segments.end(),
		[](const Segment& a, const Segment& b){ return a.start_beat<b.start_beat; });
	started = true;
	active_begin = 0;
	active_end = 0;
	for(std::size_t i=0; i<static_actions.size(); ++i)
		static_actions[i]->start(0, largest_float);

	// Replays everything from before beat 0 up to the start position.
	const float target = current_beat;
	// Starting from -1 puts prev below any segment that starts at 0, so that segment gets its
	// start, and the whole beat changes from -1 to 0, so beat(0) is delivered.
	current_beat = -1;
	advance(target);
	restart_clock();
}

void Sequencer::restart_clock()
{
	clock_origin = current_beat;
	elapsed = Time::zero;
}

void Sequencer::advance(float target)
{
	// Each boundary gets its own step. With segments [2,4] and [3,6], going from 1 to 5 steps at
	// 2, 3 and 4, and then at 5.
	while(target>next_event)
		step(next_event);
	step(target);
}

void Sequencer::step(float target)
{
	const float prev = current_beat;
	current_beat = target;
	// The segments are sorted by start, so the window grows until the first segment that starts
	// later than the target.
	while(active_end<segments.size() && segments[active_end].start_beat<=target)
		++active_end;

	const int whole = whole_beat(target);
	// Only the latest whole beat is delivered: a step from 1.5 to 3.2 gives a single beat(3).
	const bool beat_changed = (whole!=whole_beat(prev));
	step_static_actions(prev, beat_changed, whole);
	step_window(prev, beat_changed, whole);

	// The front advances only past finished segments at the head, so finished() holds only once
	// every segment has ended.
	while(active_begin<active_end && segments[active_begin].end_beat<=current_beat)
		++active_begin;
	if(target>=next_event)
		find_next_event();
	if(finished())
		signal_finished.emit();
}

void Sequencer::step_static_actions(float prev, bool beat_changed, int whole)
{
	for(std::size_t i=0; i<static_actions.size(); ++i)
	{
		Action& action = *static_actions[i];
		if(beat_changed)
			action.beat(whole);
		action.tick(current_beat, current_beat-prev);
	}
}

void Sequencer::step_window(float prev, bool beat_changed, int whole)
{
	for(std::size_t i=active_begin; i<active_end; ++i)
	{
		const Segment& segment = segments[i];
		Action& action = *segment.action;
		// True only in the step that reaches the segment's start. An instant segment [3,3] gets
		// start, tick(3, 0) and end(3) in the step at 3.
		if(segment.start_beat>prev)
			action.start(segment.start_beat, segment.end_beat-segment.start_beat);
		if(beat_changed)
			action.beat(whole);
		if(segment.end_beat>prev)
		{
			const float clamped = std::min(segment.end_beat, current_beat);
			// The time step counts from the later of the start and prev: for segment [2,4], a step
			// from 2 to 3 gives tick(3, 1).
			action.tick(clamped, clamped-std::max(segment.start_beat, prev));
			if(segment.end_beat<=current_beat)
				action.end(segment.end_beat);
		}
	}
}

void Sequencer::find_next_event()
{
	// The nearest of the next segment's start and the ends of the started segments that are still
	// ahead.
	next_event = largest_float;
	if(active_end<segments.size())
		next_event = segments[active_end].start_beat;
	for(std::size_t i=active_begin; i<active_end; ++i)
	{
		const float end_beat = segments[i].end_beat;
		if(end_beat>current_beat && end_beat<next_event)
			next_event = end_beat;
	}
}

} // namespace Vyn::DemoScene
