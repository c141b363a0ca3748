/*
 * Drives a Sequencer at 120 beats per minute through scripted ticks and seeks, and checks call by
 * call what each RecordingAction was told: starts, whole beats, ticks with the beats moved, and
 * ends. Fixture owns the shared Calls log, the sequencer and a count of signal_finished emissions.
 * Its tick clears the log first, so each result holds only that tick's calls. The first tick steps
 * from before the start to beat 0 and then by its own time, so most tests make a zero tick before
 * the one they check. Later tests cover tempo, action type registration and ownership of named and
 * owned actions.
 */
#include "demoscene/sequencer.h"

#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "demoscene/fade.h"
#include "recording_action.h"

using namespace Vyn;
using namespace Vyn::DemoScene;
using namespace DemoSceneTest;
using ::testing::ElementsAre;

namespace {

// At 120 beats per minute a beat is half a second.
Time::Duration beats(double count)
{
	// Example: beats(3) is 1.5 seconds; the division is done in double, so half beats stay exact.
	return Time::sec*(count/2);
}

struct Fixture
{
	Calls calls;
	// Every expected beat in these tests assumes this tempo.
	Sequencer sequencer{120};
	// Counts emissions of signal_finished; one tick that takes several steps can raise it more
	// than once.
	unsigned finished = 0;

	Fixture()
	{
		sequencer.signal_finished.connect([this]{ ++finished; });
	}

	// Every RecordingAction appends to the same log, so calls from different actions interleave in
	// the order the sequencer made them.
	std::unique_ptr<RecordingAction> action(const std::string& name)
	{
		return std::make_unique<RecordingAction>(name, calls);
	}

	// The calls made by one tick.
	Calls tick(const Time::Duration& dt)
	{
		// Clearing first makes the returned copy hold only this tick's calls.
		calls.clear();
		sequencer.tick(dt);
		return calls;
	}
};

// Used where only the sequencer's own beat is checked and no calls are logged.
class Silent: public Action
{
public:
	void validate() const override { }
};

// Returns what() of an exception of type E, or the marker text if nothing was thrown; exceptions
// of other types propagate and fail the test.
template<typename E>
std::string message_of(const std::function<void()>& call)
{
	try
	{
		call();
	}
	catch(const E& e)
	{
		return e.what();
	}
	return "(nothing thrown)";
}

} // namespace

TEST(SequencerTest, WithoutSegmentsTheFirstTickFinishes)
{
	Fixture f;
	auto s = f.action("s");
	f.sequencer.add_static_action(*s);

	// The static action gets start, beat 0 and a tick of one beat for the step from before the
	// start to 0; with no segments the sequencer finishes in that same tick.
	EXPECT_THAT(f.tick(beats(1)), ElementsAre("s start 0 3.40282e+38", "s beat 0", "s tick 0 1"));
	EXPECT_EQ(f.finished, 1u);

	// Finished: nothing moves, nothing is emitted.
	EXPECT_THAT(f.tick(beats(1)), ElementsAre());
	EXPECT_EQ(f.finished, 1u);
	EXPECT_EQ(f.sequencer.get_current_beat(), 0.0f);
}

TEST(SequencerTest, StaticActionsRunBeforeSegmentsOfTheSameStep)
{
	Fixture f;
	auto s = f.action("s");
	auto a = f.action("a");
	f.sequencer.add_static_action(*s);
	f.sequencer.add_action(*a, 0, 2);

	// The first tick steps from -1 to the start, then by its own (zero) time.
	EXPECT_THAT(f.tick(Time::zero), ElementsAre(
		"s start 0 3.40282e+38", "s beat 0", "s tick 0 1",
		"a start 0 2", "a beat 0", "a tick 0 0",
		"s tick 0 0", "a tick 0 0"));
	// From 0 to 3 the step stops at 2, where a ends; both actions get their beat and tick there,
	// then s alone moves the last beat.
	EXPECT_THAT(f.tick(beats(3)), ElementsAre(
		"s beat 2", "s tick 2 2", "a beat 2", "a tick 2 2", "a end 2",
		"s beat 3", "s tick 3 1"));
	EXPECT_EQ(f.finished, 2u);  // after the step to 2 and after the step to 3
}

TEST(SequencerTest, AShortSegmentInsideALongOneEndsOnce)
{
	// Runs once for each add order to show that the result does not depend on which nested segment
	// was added first.
	for(bool short_first: { false, true })
	{
		SCOPED_TRACE(short_first ? "short one added first" : "long one added first");
		Fixture f;
		auto a = f.action("A");
		auto b = f.action("B");
		if(short_first)
			f.sequencer.add_action(*b, 2, 3);
		f.sequencer.add_action(*a, 0, 4);
		if(!short_first)
			f.sequencer.add_action(*b, 2, 3);

		Calls all = f.tick(Time::zero);
		// Ticks 0 to 1.5, then 1.5 to 3 with a stop at B's start 2, then 3 to 4.5 with a stop at
		// A's end 4; B starts and ends inside A without ending A early.
		for(int i=0; i<3; ++i)
			for(const std::string& call: f.tick(beats(1.5)))
				all.push_back(call);

		EXPECT_THAT(calls_without_beats(calls_with(all, "B")), ElementsAre(
			"B start 2 1", "B tick 2 0", "B tick 3 1", "B end 3"));
		EXPECT_THAT(calls_without_beats(calls_with(all, "A")), ElementsAre(
			"A start 0 4", "A tick 0 0", "A tick 0 0", "A tick 1.5 1.5", "A tick 2 0.5",
			"A tick 3 1", "A tick 4 1", "A end 4"));
		// Beat 4.5 is reached although every segment ended at 4, and nothing is told for the last
		// half beat.
		EXPECT_EQ(f.sequencer.get_current_beat(), 4.5f);
		EXPECT_EQ(f.finished, 2u);
	}
}

TEST(SequencerTest, EqualStartsStartInTheOrderAdded)
{
	Fixture f;
	auto a = f.action("a");
	auto b = f.action("b");
	auto c = f.action("c");
	f.sequencer.add_action(*c, 1, 2);
	f.sequencer.add_action(*a, 0.5f, 3);
	f.sequencer.add_action(*b, 1, 5);
	// The same action takes a second segment; this one is an instant, so its start reports a
	// length of 0.
	f.sequencer.add_action(*a, 1, 1);

	f.tick(Time::zero);
	// 0.5 comes first by beat; the three segments starting at 1 keep the order of their add_action
	// calls.
	EXPECT_THAT(calls_with(f.tick(beats(1)), "start"), ElementsAre(
		"a start 0.5 2.5", "c start 1 1", "b start 1 4", "a start 1 0"));
}

TEST(SequencerTest, SegmentsAddedOutOfOrderStartByBeatThenInTheOrderAdded)
{
	// As a repeat of an instant and a later segment, all from one base, adds
	// them: each instant lands before every segment added so far.
	Fixture f;
	std::vector<std::unique_ptr<RecordingAction>> actions;
	Calls expected_instants;
	Calls expected_segments;
	// Alternates 200 instants at 32 with 200 segments from 36 to 40, then adds one segment earlier
	// than all of them.
	for(int i=0; i<200; ++i)
	{
		const std::string n = std::to_string(i);
		actions.push_back(f.action("i"+n));
		f.sequencer.add_action(*actions.back(), 32, 32);
		expected_instants.push_back("i"+n+" start 32 0");
		actions.push_back(f.action("s"+n));
		f.sequencer.add_action(*actions.back(), 36, 40);
		expected_segments.push_back("s"+n+" start 36 4");
	}
	actions.push_back(f.action("early"));
	f.sequencer.add_action(*actions.back(), 1, 2);

	Calls expected = { "early start 1 1" };
	expected.insert(expected.end(), expected_instants.begin(), expected_instants.end());
	expected.insert(expected.end(), expected_segments.begin(), expected_segments.end());
	f.tick(Time::zero);
	// One tick of 41 beats passes every start: the early one, then each instant in add order, then
	// each segment in add order.
	EXPECT_EQ(calls_with(f.tick(beats(41)), "start"), expected);
}

TEST(SequencerTest, AddActionChecksTheRange)
{
	Fixture f;
	auto a = f.action("a");
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// Refused ranges: an end before the start, a negative start, and NaN at either end; each
	// throws invalid_argument named after the method.
	const struct { float start, end; } refused[] = { { 2, 1 }, { -0.5f, 1 }, { nan, 1 }, { 0, nan } };
	for(const auto& range: refused)
		EXPECT_EQ(message_of<std::invalid_argument>([&]{ f.sequencer.add_action(*a, range.start, range.end); }),
			"Sequencer::add_action") << range.start << ' ' << range.end;

	// An instant gets its whole series in one step.
	f.sequencer.add_action(*a, 3, 3);
	f.tick(Time::zero);
	// From 0 to 3.5 the step stops at 3, where the instant starts and ends; a is told nothing for
	// the last half beat.
	EXPECT_THAT(f.tick(beats(3.5)), ElementsAre("a start 3 0", "a beat 3", "a tick 3 0", "a end 3"));
	EXPECT_EQ(f.finished, 2u);

	// The schedule is fixed once it runs.
	EXPECT_EQ(message_of<std::logic_error>([&]{ f.sequencer.add_action(*a, 5, 6); }), "Sequencer::add_action");
}

TEST(SequencerTest, ALongStepStopsAtEveryBoundary)
{
	Fixture f;
	auto s = f.action("s");
	auto x = f.action("x");
	auto y = f.action("y");
	f.sequencer.add_static_action(*s);
	f.sequencer.add_action(*x, 0, 4);
	f.sequencer.add_action(*y, 6, 12);
	f.tick(Time::zero);
	// Brings the beat to 1.5 first, so the long step below starts off any boundary.
	f.tick(beats(1.5));

	// From 1.5 to 10 the step stops at x's end 4 and y's start 6 but at no whole beat in between;
	// each stop reports the beat reached and the beats moved, e.g. 1.5 to 4 gives 2.5.
	EXPECT_THAT(f.tick(beats(8.5)), ElementsAre(
		"s beat 4", "s tick 4 2.5", "x beat 4", "x tick 4 2.5", "x end 4",
		"s beat 6", "s tick 6 2", "y start 6 6", "y beat 6", "y tick 6 0",
		"s beat 10", "s tick 10 4", "y beat 10", "y tick 10 4"));
}

TEST(SequencerTest, BeatIsToldOncePerStepWithTheBeatReached)
{
	Fixture f;
	auto s = f.action("s");
	auto a = f.action("a");
	f.sequencer.add_static_action(*s);
	f.sequencer.add_action(*a, 0, 100);

	Calls all = f.tick(Time::zero);
	// Reaches 3.9, 6.1 and 6.5; beat is told with the whole part reached and only when that
	// changes, so 1, 2, 4 and 5 are skipped and 6.5 adds nothing after 6.1.
	for(double step: { 3.9, 2.2, 0.4 })
		for(const std::string& call: f.tick(beats(step)))
			all.push_back(call);
	EXPECT_THAT(calls_with(all, "beat"), ElementsAre(
		"s beat 0", "a beat 0", "s beat 3", "a beat 3", "s beat 6", "a beat 6"));
}

TEST(SequencerTest, SeekBeforeTheFirstTickReplaysUpToIt)
{
	Fixture f;
	auto p = f.action("p");
	auto q = f.action("q");
	f.sequencer.add_action(*p, 2, 4);
	f.sequencer.add_action(*q, 8, 12);
	// Before the first tick a seek only moves the current beat; the steps up to it are made by
	// that tick.
	f.sequencer.seek(10);
	EXPECT_EQ(f.sequencer.get_current_beat(), 10.0f);

	// The replay stops at 2, 4, 8 and 10, then the tick moves by its own zero time.
	EXPECT_THAT(f.tick(Time::zero), ElementsAre(
		"p start 2 2", "p beat 2", "p tick 2 0",
		"p beat 4", "p tick 4 2", "p end 4",
		"q start 8 4", "q beat 8", "q tick 8 0",
		"q beat 10", "q tick 10 2",
		"q tick 10 0"));
	EXPECT_THAT(f.tick(beats(2)), ElementsAre("q beat 12", "q tick 12 2", "q end 12"));
	EXPECT_EQ(f.finished, 1u);

	// Seeking backwards throws logic_error; seeking to the beat already reached, 12, is accepted.
	EXPECT_EQ(message_of<std::logic_error>([&]{ f.sequencer.seek(5); }), "Sequencer::seek");
	f.sequencer.seek(12);
}

TEST(SequencerTest, SeekAfterStartingAdvancesAndTheClockGoesOnFromThere)
{
	Fixture f;
	auto a = f.action("a");
	f.sequencer.add_action(*a, 1, 30);
	f.tick(Time::zero);
	f.tick(beats(0.75));

	f.calls.clear();
	// After the first tick a seek makes its steps at once, here stopping at a's start 1 and then
	// at 20.
	f.sequencer.seek(20);
	EXPECT_THAT(f.calls, ElementsAre("a start 1 29", "a beat 1", "a tick 1 0", "a beat 20", "a tick 20 19"));
	// The clock goes on from 20: half a beat gives 20.5 and no new whole beat.
	EXPECT_THAT(f.tick(beats(0.5)), ElementsAre("a tick 20.5 0.5"));
}

TEST(SequencerTest, SeekRefusesBeatsItCannotReach)
{
	// Negative, NaN and infinite beats; catching logic_error also covers invalid_argument.
	const float refused[] = { -0.5f, std::numeric_limits<float>::quiet_NaN(),
		std::numeric_limits<float>::infinity() };
	for(float beat: refused)
	{
		Fixture f;
		EXPECT_EQ(message_of<std::logic_error>([&]{ f.sequencer.seek(beat); }), "Sequencer::seek") << beat;
	}
}

TEST(SequencerTest, SeekPastTheEndFinishesInTheFirstTick)
{
	Fixture f;
	auto a = f.action("a");
	auto b = f.action("b");
	f.sequencer.add_action(*a, 0, 1);
	f.sequencer.add_action(*b, 1, 1);
	f.sequencer.seek(50);

	// After b ends at 1 nothing more is told, though the beat still goes on to 50.
	EXPECT_THAT(calls_without_beats(f.tick(beats(1))), ElementsAre(
		"a start 0 1", "a tick 0 0", "a tick 1 1", "a end 1", "b start 1 0", "b tick 1 0", "b end 1"));
	EXPECT_GE(f.finished, 1u);
	EXPECT_EQ(f.sequencer.get_current_beat(), 50.0f);
}

TEST(SequencerTest, BeatsBeyondTheIntRangeSaturate)
{
	Fixture f;
	auto s = f.action("s");
	auto a = f.action("a");
	f.sequencer.add_static_action(*s);
	f.sequencer.add_action(*a, 0, 1);
	// 1e10 is beyond the range of int, so the whole beat told after the last step is clamped to
	// the largest int.
	f.sequencer.seek(1e10f);

	EXPECT_THAT(calls_with(f.tick(Time::zero), "beat"), ElementsAre(
		"s beat 0", "a beat 0", "s beat 1", "a beat 1", "s beat 2147483647"));
}

TEST(SequencerTest, TempoSetsTheBeatLength)
{
	Fixture f;
	auto a = f.action("a");
	f.sequencer.add_action(*a, 0, 100);
	// Sixty seconds over 120 beats is half a second per beat, 500000 raw units.
	EXPECT_EQ(f.sequencer.get_beat_length(), Time::Duration(500000));

	f.tick(Time::zero);
	f.tick(Time::sec);
	EXPECT_EQ(f.sequencer.get_current_beat(), 2.0f);

	f.sequencer.set_beats_per_minute(90);
	// At 90 beats per minute a beat is 666666.67 units, truncated to 666666; the next second then
	// adds 1e6/666666, about 1.5000015 beats.
	EXPECT_EQ(f.sequencer.get_beat_length(), Time::Duration(666666));
	f.tick(Time::sec);
	EXPECT_EQ(f.sequencer.get_current_beat(), static_cast<float>(2+1e6/666666));
}

TEST(SequencerTest, TempoMustBePositiveAndFinite)
{
	const float refused[] = { 0, -90, std::numeric_limits<float>::quiet_NaN(),
		std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
		1e30f };  // a beat shorter than a microsecond
	Sequencer sequencer(90);
	for(float bpm: refused)
	{
		EXPECT_EQ(message_of<std::invalid_argument>([&]{ sequencer.set_beats_per_minute(bpm); }),
			"Sequencer::set_beats_per_minute") << bpm;
		// The constructor applies the same check, so its error names set_beats_per_minute.
		EXPECT_EQ(message_of<std::invalid_argument>([&]{ Sequencer other(bpm); }),
			"Sequencer::set_beats_per_minute") << bpm;
	}
	// Every refused tempo left the previous beat length in place.
	EXPECT_EQ(sequencer.get_beat_length(), Time::Duration(666666));
}

TEST(SequencerTest, TheBeatFollowsTheElapsedTimeWithoutDrift)
{
	// Ten seconds at 90 beats per minute in frames of 10 ms, then 512 beats at
	// 120 beats per minute in frames of a 60th of a second.
	Sequencer sequencer(90);
	Silent a;
	sequencer.add_action(a, 0, 10000);
	sequencer.tick(Time::zero);
	// 1000 frames of 10 ms make 10 seconds, 1e7/666666 = 15.000015 beats.
	for(int i=0; i<1000; ++i)
		sequencer.tick(Time::msec*10);
	EXPECT_EQ(sequencer.get_current_beat(), 15.000015f);

	sequencer.set_beats_per_minute(120);
	const Time::Duration frame(16667);
	// 512 beats of 500000 units over frames of 16667 units gives 15359 whole frames.
	const long long frames = 512*500000/frame.raw();
	for(long long i=0; i<frames; ++i)
		sequencer.tick(frame);
	// The expectation is computed in double from the total time of all frames, so it holds exactly
	// only if the beat picks up no rounding from each frame.
	EXPECT_EQ(sequencer.get_current_beat(), static_cast<float>(15.000015f+frames*frame.raw()/500000.0));
}

TEST(SequencerTest, TimeDoesNotRunBackwards)
{
	Fixture f;
	// Even a duration of minus one unit throws invalid_argument.
	EXPECT_EQ(message_of<std::invalid_argument>([&]{ f.sequencer.tick(Time::Duration(-1)); }), "Sequencer::tick");
}

namespace {

// Action types as the registry needs them: default constructible, with a
// loader made from the action and the demo.
template<int N>
class TypedAction: public Action
{
public:
	// Each N gives a distinct type, so the registry test can tell Fade from Spin with
	// dynamic_cast; Loader passes the action and the demo on to DerivedObjectLoader unchanged.
	class Loader: public DataFile::DerivedObjectLoader<TypedAction, Action::Loader>
	{
	public:
		Loader(TypedAction& action, Demo& demo):
			DataFile::DerivedObjectLoader<TypedAction, Action::Loader>(action, demo)
		{ }
	};

	void validate() const override { }
};

using Fade = TypedAction<1>;
using Spin = TypedAction<2>;

class CountedAction: public RecordingAction
{
public:
	// Counts live instances, so the ownership test can see when the sequencer destroys them.
	static inline int alive = 0;

	CountedAction(const std::string& name, Calls& calls): RecordingAction(name, calls) { ++alive; }
	~CountedAction() { --alive; }
};

} // namespace

TEST(SequencerTest, ActionTypesRegisterOncePerKeyword)
{
	Sequencer sequencer(120);
	sequencer.register_action_type<Spin>("spin");
	sequencer.register_action_type<Fade>("flash");
	// A keyword registered twice throws key_error quoting it; "fade" is refused because it is
	// already taken.
	EXPECT_EQ(message_of<key_error>([&]{ sequencer.register_action_type<Spin>("spin"); }), "\"spin\"");
	EXPECT_EQ(message_of<key_error>([&]{ sequencer.register_action_type<Spin>("fade"); }), "\"fade\"");

	const auto& types = sequencer.get_action_types();
	// Six keywords: the three built-ins listed below, the built-in fade, and flash and spin added
	// here.
	ASSERT_EQ(types.size(), 6u);
	for(const char* builtin: { "animate", "use_stage", "set_camera" })
		EXPECT_EQ(types.count(builtin), 1u) << builtin;
	// dynamic_cast on each stored entry shows which type a keyword was registered with; flash
	// holds the test's Fade, not FadeOverlay::Fade.
	EXPECT_NE(dynamic_cast<Sequencer::RegisteredActionType<FadeOverlay::Fade>*>(types.at("fade").get()), nullptr);
	EXPECT_NE(dynamic_cast<Sequencer::RegisteredActionType<Fade>*>(types.at("flash").get()), nullptr);
	EXPECT_NE(dynamic_cast<Sequencer::RegisteredActionType<Spin>*>(types.at("spin").get()), nullptr);
}

TEST(SequencerTest, NamedAndOwnedActionsLiveAsLongAsTheSequencer)
{
	Calls calls;
	{
		Sequencer sequencer(120);
		// An unknown name throws key_error, and a null action throws invalid_argument.
		EXPECT_EQ(message_of<key_error>([&]{ sequencer.get_named_action("flash"); }), "\"flash\"");
		EXPECT_EQ(message_of<std::invalid_argument>([&]{ sequencer.set_named_action("flash", nullptr); }),
			"Sequencer::set_named_action");

		sequencer.set_named_action("flash", std::make_unique<CountedAction>("old", calls));
		sequencer.add_action(sequencer.get_named_action("flash"), 0, 1);
		// A new definition serves later lookups; the segment keeps the old action.
		sequencer.set_named_action("flash", std::make_unique<CountedAction>("new", calls));
		sequencer.add_action(sequencer.get_named_action("flash"), 1, 1);
		sequencer.add_owned_action(std::make_unique<CountedAction>("inline", calls));
		// All three are alive: replacing the named action did not destroy the one the first
		// segment uses.
		EXPECT_EQ(CountedAction::alive, 3);

		// One second is two beats, enough to end both segments.
		sequencer.tick(Time::sec);
		EXPECT_THAT(calls_with(calls, "end"), ElementsAre("old end 1", "new end 1"));
	}
	// Destroying the sequencer destroyed every action it held: named, replaced or owned.
	EXPECT_EQ(CountedAction::alive, 0);
}
