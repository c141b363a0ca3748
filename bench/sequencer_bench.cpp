// Sequencer::tick over a whole schedule against a plain sweep over a sorted vector making the same calls;
// loading segments in the order a repeat adds them against a plain stable sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "core/time_duration.h"
#include "demoscene/action.h"
#include "demoscene/sequencer.h"

namespace {

using namespace Vyn;
using namespace Vyn::DemoScene;

constexpr int segment_count = 10000;
constexpr int static_count = 100;
constexpr float schedule_beats = 2000;
const Time::Duration frame(16667);  // 60 frames per second
const Time::Duration beat_length(500000);  // 120 beats per minute

// Folds every call into a digest, so that both sides can be shown to make the same calls.
class Counter: public Action
{
public:
	std::uint64_t digest = 0;

	void validate() const override { }
	void start(float beat, float length) override { mix(1, beat+length); }
	void beat(int beat) override { mix(2, static_cast<float>(beat)); }
	void tick(float beat, float delta) override { mix(3, beat+delta); }
	void end(float beat) override { mix(4, beat); }

private:
	void mix(std::uint64_t kind, float value)
	{
		digest = digest*31+kind+static_cast<std::uint64_t>(value*1024);
	}
};

struct Schedule
{
	std::vector<Counter> segment_actions;
	std::vector<Counter> static_actions;
	std::vector<Sequencer::Segment> segments;  // sorted by start

	Schedule(): segment_actions(segment_count), static_actions(static_count)
	{
		std::mt19937 random(2019);
		std::uniform_real_distribution<float> start(0, schedule_beats);
		std::uniform_int_distribution<int> quarters(0, 32);
		for(Counter& action: segment_actions)
		{
			const float begin = std::round(start(random)*4)/4;
			segments.push_back(Sequencer::Segment{ &action, begin, begin+quarters(random)/4.0f });
		}
		std::stable_sort(segments.begin(), segments.end(),
			[](const Sequencer::Segment& a, const Sequencer::Segment& b){ return a.start_beat<b.start_beat; });
	}

	std::uint64_t digest() const
	{
		std::uint64_t sum = 0;
		for(const Counter& action: segment_actions)
			sum = sum*7+action.digest;
		for(const Counter& action: static_actions)
			sum = sum*7+action.digest;
		return sum;
	}

	void reset()
	{
		for(Counter& action: segment_actions)
			action.digest = 0;
		for(Counter& action: static_actions)
			action.digest = 0;
	}
};

// A sequencer over the schedule, ready for its first tick.
struct Loaded
{
	Sequencer sequencer{120};
	bool finished = false;

	explicit Loaded(Schedule& schedule)
	{
		for(const Sequencer::Segment& segment: schedule.segments)
			sequencer.add_action(*segment.action, segment.start_beat, segment.end_beat);
		for(Counter& action: schedule.static_actions)
			sequencer.add_static_action(action);
		sequencer.signal_finished.connect([this]{ finished = true; });
	}

	void run()
	{
		sequencer.tick(Time::zero);
		while(!finished)
			sequencer.tick(frame);
	}
};

// The same stepping written out over the sorted vector, without the class.
void run_sweep(Schedule& schedule)
{
	const std::vector<Sequencer::Segment>& segments = schedule.segments;
	std::vector<Action*> statics;
	for(Counter& action: schedule.static_actions)
		statics.push_back(&action);
	const std::size_t count = segments.size();
	std::size_t first = 0;  // first unfinished
	std::size_t next = 0;   // first unstarted
	float beat = -1;
	float boundary = 0;

	auto step = [&](float target)
	{
		const float prev = beat;
		beat = target;
		while(next<count && segments[next].start_beat<=target)
			++next;
		const int whole = static_cast<int>(std::floor(target));
		const bool changed = whole!=static_cast<int>(std::floor(prev));
		for(Action* action: statics)
		{
			if(changed)
				action->beat(whole);
			action->tick(beat, beat-prev);
		}
		for(std::size_t i=first; i<next; ++i)
		{
			const Sequencer::Segment& s = segments[i];
			if(s.start_beat>prev)
				s.action->start(s.start_beat, s.end_beat-s.start_beat);
			if(changed)
				s.action->beat(whole);
			if(s.end_beat>prev)
			{
				const float t = std::min(s.end_beat, beat);
				s.action->tick(t, t-std::max(s.start_beat, prev));
				if(s.end_beat<=beat)
					s.action->end(s.end_beat);
			}
		}
		while(first<next && segments[first].end_beat<=beat)
			++first;
		if(target>=boundary)
		{
			boundary = next<count ? segments[next].start_beat : std::numeric_limits<float>::max();
			for(std::size_t i=first; i<next; ++i)
				if(segments[i].end_beat>beat)
					boundary = std::min(boundary, segments[i].end_beat);
		}
	};
	auto advance = [&](float target)
	{
		while(target>boundary)
			step(boundary);
		step(target);
	};

	for(Action* action: statics)
		action->start(0, std::numeric_limits<float>::max());
	advance(0);
	Time::Duration elapsed = Time::zero;
	while(first<count)
	{
		advance(static_cast<float>(elapsed/beat_length));
		elapsed += frame;
	}
}

// Both sides must make the same calls for the times to compare.
bool same_calls(Schedule& schedule)
{
	schedule.reset();
	Loaded(schedule).run();
	const std::uint64_t expected = schedule.digest();
	schedule.reset();
	run_sweep(schedule);
	return schedule.digest()==expected;
}

void set_frame_count(benchmark::State& state)
{
	state.counters["frames"] = static_cast<double>(schedule_beats)*beat_length.raw()/frame.raw();
}

// Loading the schedule into the sequencer is not timed.
void BM_sequencer_tick(benchmark::State& state)
{
	Schedule schedule;
	if(!same_calls(schedule))
		return state.SkipWithError("the sequencer and the sweep make different calls");
	for(auto _: state)
	{
		state.PauseTiming();
		schedule.reset();
		auto loaded = std::make_unique<Loaded>(schedule);
		state.ResumeTiming();
		loaded->run();
		state.PauseTiming();
		benchmark::DoNotOptimize(schedule.digest());
		loaded.reset();
		state.ResumeTiming();
	}
	set_frame_count(state);
}

void BM_sorted_vector_sweep(benchmark::State& state)
{
	Schedule schedule;
	if(!same_calls(schedule))
		return state.SkipWithError("the sequencer and the sweep make different calls");
	for(auto _: state)
	{
		state.PauseTiming();
		schedule.reset();
		state.ResumeTiming();
		run_sweep(schedule);
		state.PauseTiming();
		benchmark::DoNotOptimize(schedule.digest());
		state.ResumeTiming();
	}
	set_frame_count(state);
}

// The order of "repeat 32 0 N" over an instant at 0 and a segment from 4 to
// 8: every instant starts before all the segments added so far.
Sequencer::Segment repeated_segment(Action& action, int i)
{
	return i%2 ? Sequencer::Segment{ &action, 36, 40 } : Sequencer::Segment{ &action, 32, 32 };
}

// Adding state.range(0) segments, and the first tick at beat 0, before any of them.
void BM_sequencer_load(benchmark::State& state)
{
	Counter action;
	const int count = static_cast<int>(state.range(0));
	for(auto _: state)
	{
		Sequencer sequencer(120);
		for(int i=0; i<count; ++i)
		{
			const Sequencer::Segment segment = repeated_segment(action, i);
			sequencer.add_action(action, segment.start_beat, segment.end_beat);
		}
		sequencer.tick(Time::zero);
		benchmark::DoNotOptimize(action.digest);
	}
	state.SetItemsProcessed(state.iterations()*count);
}

void BM_plain_stable_sort(benchmark::State& state)
{
	Counter action;
	const int count = static_cast<int>(state.range(0));
	for(auto _: state)
	{
		std::vector<Sequencer::Segment> segments;
		for(int i=0; i<count; ++i)
			segments.push_back(repeated_segment(action, i));
		std::stable_sort(segments.begin(), segments.end(),
			[](const Sequencer::Segment& a, const Sequencer::Segment& b){ return a.start_beat<b.start_beat; });
		benchmark::DoNotOptimize(segments.data());
	}
	state.SetItemsProcessed(state.iterations()*count);
}

} // namespace

BENCHMARK(BM_sequencer_tick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sorted_vector_sweep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sequencer_load)->Arg(20000)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_stable_sort)->Arg(20000)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
