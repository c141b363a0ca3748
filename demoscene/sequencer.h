// The beat-timed schedule of a demo: segments of actions, static actions and the action-type registry.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sigc++/signal.h>

#include "core/key_error.h"
#include "core/non_copyable.h"
#include "core/time_duration.h"
#include "demoscene/action.h"

namespace Vyn::DemoScene {

/* Time runs in beats derived from the tempo. A segment's action gets one start
when its start beat is reached, a beat for each whole beat the sequence reaches
while the segment is in the window, ticks with the beat clamped to the segment,
and one end at its end beat; every segment boundary gets a step of its own, so a
long time step never jumps over one. Static actions are started with the
sequence and ticked on every step. Nothing thrown by an action is caught. */
class Sequencer: private NonCopyable
{
public:
	// Reads a sequence file (demoscene/sequencer_loader.h).
	class Loader;
	class SegmentLoader;
	class ActionDefLoader;

	// One registered action type: the handlers that load an action of it in a
	// definition and in a segment.
	class RegisteredAction
	{
	public:
		using DefinitionLoaderFunc = void (ActionDefLoader::*)();
		using SegmentLoaderFunc = void (SegmentLoader::*)();

		virtual ~RegisteredAction() = default;
		virtual DefinitionLoaderFunc get_definition_loader_func() const = 0;
		virtual SegmentLoaderFunc get_segment_loader_func() const = 0;
	};

	/* T has a default constructor and a loader T::Loader made from (T&,
	Demo&); defined in demoscene/sequencer_loader.h. */
	template<typename T>
	class RegisteredActionType;

	using ActionTypeMap = std::map<std::string, std::unique_ptr<RegisteredAction>>;

	struct Segment
	{
		Action* action;
		float start_beat;
		float end_beat;
	};

	// Emitted after every step that leaves no segment unfinished.
	sigc::signal<void()> signal_finished;

private:
	ActionTypeMap action_types;
	std::map<std::string, Action*> named_actions;
	// Owns the named actions too, so a replaced definition outlives the
	// segments that already use it.
	std::vector<std::unique_ptr<Action>> owned_actions;
	Time::Duration beat_length = Time::zero;
	std::vector<Action*> static_actions;
	// In the order added until the sequence starts, then sorted by start beat.
	std::vector<Segment> segments;
	std::size_t active_begin = 0;  // first segment not yet finished
	std::size_t active_end = 0;    // first segment not yet started
	bool started = false;
	float current_beat = 0;
	float next_event = 0;
	/* The beat is derived from the time since clock_origin, counted in whole
	microseconds: adding each step's beats to a float would drift against
	the music. */
	float clock_origin = 0;
	Time::Duration elapsed = Time::zero;

public:
	// Registers the built-in action types ("fade"). Throws as set_beats_per_minute.
	explicit Sequencer(float beats_per_minute);

	// A beat lasts a minute divided by bpm, truncated to whole microseconds.
	// Throws std::invalid_argument "Sequencer::set_beats_per_minute" unless bpm
	// is positive and finite and the beat lasts at least a microsecond.
	void set_beats_per_minute(float bpm);

	// Throws key_error for a keyword already registered.
	template<typename T>
	void register_action_type(const std::string& keyword)
	{
		if(action_types.count(keyword))
			throw key_error(keyword);
		action_types.emplace(keyword, std::make_unique<RegisteredActionType<T>>());
	}

	const ActionTypeMap& get_action_types() const { return action_types; }

	// Throws key_error for a name that has no definition.
	Action& get_named_action(const std::string& name) const;
	// Takes ownership; a later definition of the name replaces this one for
	// later lookups. Throws std::invalid_argument
	// "Sequencer::set_named_action" for a null action.
	void set_named_action(const std::string& name, std::unique_ptr<Action> action);
	// Keeps the action alive as long as the sequencer.
	void add_owned_action(std::unique_ptr<Action> action);

	/* Schedules the action (not owned) over [start_beat, end_beat], after the
	segments already added with the same start. Throws std::invalid_argument
	"Sequencer::add_action" unless 0 <= start_beat <= end_beat, and
	std::logic_error "Sequencer::add_action" once the sequence has started. */
	void add_action(Action& action, float start_beat, float end_beat);
	// Not owned; started with the sequence and ticked on every step.
	void add_static_action(Action& action);

	/* The first tick starts the sequence and replays it from beat -1 up to the
	start position; every tick then advances by dt, until every segment has
	finished. Throws std::invalid_argument "Sequencer::tick" for a negative
	dt. */
	void tick(const Time::Duration& dt);
	// Before the first tick, sets the start position; afterwards advances to
	// the beat. Throws std::logic_error "Sequencer::seek" for a beat before the
	// current one or one that is not finite.
	void seek(float beat);

	float get_current_beat() const { return current_beat; }
	const Time::Duration& get_beat_length() const { return beat_length; }

private:
	void start_sequence();
	bool finished() const { return active_begin==segments.size(); }
	void restart_clock();
	void advance(float target);
	void step(float target);
	void step_static_actions(float prev, bool beat_changed, int whole_beat);
	void step_window(float prev, bool beat_changed, int whole_beat);
	void find_next_event();
};

} // namespace Vyn::DemoScene

#include "demoscene/sequencer_loader.h"
