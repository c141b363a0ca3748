/*
 * Tests ResourceManager against fake resources whose loads run as scripted steps, some on the
 * loading thread and some on the main thread during tick. It covers synchronous and asynchronous
 * loads, failures in opening, in making a loader and in steps, the loading policies, queue order,
 * unloading for age and for size, and unbinding or destruction while loads are in flight. It also
 * tests LoadingThread on its own. The fixtures bind each resource to the manager, a location in a
 * fake file collection and a recording observer. Many checks poll with wait_for because the
 * loading thread runs freely.
 */
#include "gl/resource_manager.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/key_error.h"
#include "core/time_utils.h"
#include "fake_resource.h"

namespace Vyn::GL {
namespace {

using namespace Testing;
using State = ResourceManager::ResourceState;

// Polls for about ten seconds at most.
bool wait_for(const std::function<bool()>& condition)
{
	// 10000 polls a millisecond apart, then one last check, so a condition that turns true at the
	// very end still counts.
	for(int i = 0; i<10000; ++i)
	{
		if(condition())
			return true;
		Time::sleep(Time::msec);
	}
	return condition();
}

bool tick_until(ResourceManager& manager, const std::function<bool()>& condition)
{
	// Ticks before every check, so main-thread steps advance and finished loads are collected
	// while waiting.
	return wait_for([&] { manager.tick(); return condition(); });
}

void tick_times(ResourceManager& manager, unsigned count)
{
	for(unsigned i = 0; i<count; ++i)
		manager.tick();
}

// Runs the action and returns what() of any E it throws, or "no exception". Exceptions of other
// types pass through.
template<typename E>
std::string error_text(const std::function<void()>& action)
{
	try
	{
		action();
	}
	catch(const E& error)
	{
		return error.what();
	}
	return "no exception";
}

class ResourceManagerTest: public testing::Test
{
protected:
	FakeFiles files;
	ResourceManager manager;
	RecordingObserver observer;
	// Taken when the fixture is built, on the test's thread, so the threads that ran steps can be
	// compared with it.
	const std::thread::id main_thread = std::this_thread::get_id();

	// Bound to the manager, located at its name, watched by the observer.
	void bind(FakeResource& resource)
	{
		// The resource is bound first because watch_resource and set_location throw key_error for
		// a resource the manager doesn't know (see UnknownResourcesAndMissingLocations).
		resource.set_manager(&manager);
		manager.watch_resource(&resource, &observer);
		manager.set_location(&resource, files.collection, resource.name);
	}

	void bind_file(FakeResource& resource)
	{
		// The file is added before binding, so a policy that loads at binding time finds it.
		files.add(resource.name);
		bind(resource);
	}

	// Reads the state of the manager's record for a resource that has already been bound.
	State state(const FakeResource& resource) { return manager.find_entry(&resource).state; }
};

// A manager with two records busy on the loading thread, which leaves it no room.
class BusyManagerTest: public ResourceManagerTest
{
protected:
	// Both scripts hold their record on the loading thread until its gate is signalled.
	FakeResource busy1{"busy1", "g"};
	FakeResource busy2{"busy2", "g"};

	void SetUp() override
	{
		bind_file(busy1);
		bind_file(busy2);
		manager.request_load(&busy1);
		manager.request_load(&busy2);
		// A single tick starts both loads.
		manager.tick();
		ASSERT_EQ(state(busy1), State::LOADING);
		ASSERT_EQ(state(busy2), State::LOADING);
	}

	// Without ticks until the steps are done, so that queued records stay fresh.
	void release_busy()
	{
		busy1.gate.signal();
		busy2.gate.signal();
		ASSERT_TRUE(wait_for([this] { return busy1.contents && busy2.contents; }));
		// Only after the contents exist does it tick, until both finish their remaining steps.
		ASSERT_TRUE(tick_until(manager, [this] { return busy1.is_loaded() && busy2.is_loaded(); }));
	}
};

TEST_F(ResourceManagerTest, SynchronousLoadRunsEveryStepAtOnce)
{
	manager.set_async_loads(false);
	FakeResource resource("a.fake", "amam", 250);
	bind_file(resource);
	// Watching a second time with the same observer is accepted, and the events below still hold a
	// single load.
	manager.watch_resource(&resource, &observer);
	EXPECT_FALSE(resource.is_loaded());

	// With async loads off, the request runs all four steps at once on the calling thread. It
	// frees the loader, keeps no file, and counts the data size of 250.
	manager.request_load(&resource);
	EXPECT_TRUE(resource.is_loaded());
	EXPECT_TRUE(resource.contents);
	EXPECT_EQ(resource.text, "a.fake");
	EXPECT_EQ(resource.step_threads, std::vector<std::thread::id>(4, main_thread));
	EXPECT_EQ(resource.loaders_alive, 0);
	EXPECT_FALSE(manager.find_entry(&resource).file);
	EXPECT_EQ(manager.find_entry(&resource).data_size, 250u);
	EXPECT_EQ(manager.get_total_data_size(), 250u);
	EXPECT_EQ(observer.events, std::vector<std::string>{"loaded a.fake"});

	// A second request for a loaded resource runs no steps, so the count stays 4.
	manager.request_load(&resource);
	EXPECT_EQ(resource.steps_run, 4);
}

TEST_F(ResourceManagerTest, AsynchronousLoadAlternatesThreads)
{
	FakeResource resource("a.fake", "amam", 250);
	bind_file(resource);
	// With async loads on, the request only queues the record, and ticks do the rest.
	manager.request_load(&resource);
	EXPECT_EQ(state(resource), State::QUEUED);

	// Steps alternate between threads: the first and third run on the loading thread, and the
	// second and fourth run on the main thread during ticks.
	ASSERT_TRUE(tick_until(manager, [&] { return resource.is_loaded(); }));
	EXPECT_EQ(resource.text, "a.fake");
	ASSERT_EQ(resource.step_threads.size(), 4u);
	EXPECT_NE(resource.step_threads[0], main_thread);
	EXPECT_EQ(resource.step_threads[1], main_thread);
	EXPECT_NE(resource.step_threads[2], main_thread);
	EXPECT_EQ(resource.step_threads[3], main_thread);
	EXPECT_EQ(resource.loaders_alive, 0);
	EXPECT_EQ(manager.get_total_data_size(), 250u);
	EXPECT_EQ(observer.events, std::vector<std::string>{"loaded a.fake"});
}

TEST_F(ResourceManagerTest, UnknownResourcesAndMissingLocations)
{
	FakeResource stranger("stranger", "m");
	const Resource* key = &stranger;
	// The expected message is a key_error built from the same resource pointer, so each refusal
	// must name that pointer.
	const std::string unknown = key_error(key).what();
	const std::vector<std::pair<const char*, std::function<void()>>> operations = {
		{"request_load", [&] { manager.request_load(&stranger); }},
		{"set_location", [&] { manager.set_location(&stranger, files.collection, "x"); }},
		{"get_resource_location", [&] { manager.get_resource_location(&stranger); }},
		{"watch_resource", [&] { manager.watch_resource(&stranger, &observer); }},
		{"unregister_resource", [&] { manager.unregister_resource(&stranger); }},
	};
	for(const auto& operation: operations)
	{
		SCOPED_TRACE(operation.first);
		EXPECT_EQ(error_text<key_error>(operation.second), unknown);
	}
	// note_use is the one call here that doesn't throw for an unknown resource. The manager
	// reports the resource as not loaded, while the unbound resource reports itself as loaded.
	manager.note_use(&stranger);
	EXPECT_FALSE(manager.is_resource_loaded(&stranger));
	EXPECT_TRUE(stranger.is_loaded());

	FakeResource resource("a.fake", "m");
	resource.set_manager(&manager);
	const Resource* bound = &resource;
	// set_manager has already registered the resource, so registering it again throws key_error.
	EXPECT_EQ(error_text<key_error>([&] { manager.register_resource(&resource); }), key_error(bound).what());
	EXPECT_EQ(manager.get_resource_location(&resource), nullptr);
	// Without a location, both a load request and a use fail with runtime_error.
	EXPECT_EQ(error_text<std::runtime_error>([&] { manager.request_load(&resource); }), "no location");
	EXPECT_EQ(error_text<std::runtime_error>([&] { manager.note_use(&resource); }), "no location");

	manager.set_location(&resource, files.collection, "a.fake");
	ASSERT_NE(manager.get_resource_location(&resource), nullptr);
	EXPECT_EQ(manager.get_resource_location(&resource)->collection, &files.collection);
	EXPECT_EQ(manager.get_resource_location(&resource)->name, "a.fake");
}

TEST_F(ResourceManagerTest, SynchronousFailuresLeaveTheRecordLoadable)
{
	manager.set_async_loads(false);
	FakeResource missing("missing.fake", "m");
	bind(missing);
	// A missing file makes the open fail with resource_load_error naming the file, and the record
	// goes back to NOT_LOADED.
	EXPECT_EQ(error_text<resource_load_error>([&] { manager.request_load(&missing); }), "missing.fake: open failed");
	EXPECT_EQ(state(missing), State::NOT_LOADED);

	FakeResource no_loader("none.fake", "m");
	no_loader.no_loader = true;
	bind_file(no_loader);
	// A resource that makes no loader fails with logic_error and leaves the record with no file.
	EXPECT_EQ(error_text<std::logic_error>([&] { manager.request_load(&no_loader); }), "no loader created");
	EXPECT_EQ(state(no_loader), State::NOT_LOADED);
	EXPECT_FALSE(manager.find_entry(&no_loader).file);

	FakeResource throwing("x.fake", "mXm");
	bind_file(throwing);
	// A step that throws passes its error out unchanged. The resource is unloaded once and its
	// loader is freed.
	EXPECT_EQ(error_text<std::runtime_error>([&] { manager.request_load(&throwing); }), "bad data");
	EXPECT_EQ(state(throwing), State::NOT_LOADED);
	EXPECT_EQ(throwing.unloads, 1);
	EXPECT_EQ(throwing.loaders_alive, 0);
	EXPECT_FALSE(manager.find_entry(&throwing).file);

	// Once the script is fixed and the file exists, the next request loads both records, so a
	// failed record stays loadable.
	throwing.script = "mm";
	files.add("missing.fake");
	manager.request_load(&throwing);
	manager.request_load(&missing);
	EXPECT_TRUE(throwing.is_loaded());
	EXPECT_TRUE(missing.is_loaded());
}

TEST_F(ResourceManagerTest, LoadingPolicies)
{
	manager.set_async_loads(false);
	// LOAD_IMMEDIATELY loads at binding time. LOAD_MANUALLY only records uses until an explicit
	// request. LOAD_ON_DEMAND loads at the first use. With async loads on, an immediate load only
	// queues the record.
	manager.set_loading_policy(ResourceManager::LOAD_IMMEDIATELY);
	FakeResource immediate("immediate.fake", "am");
	bind_file(immediate);
	EXPECT_TRUE(immediate.is_loaded());

	manager.set_loading_policy(ResourceManager::LOAD_MANUALLY);
	FakeResource manual("manual.fake", "am");
	bind_file(manual);
	tick_times(manager, 3);
	manager.note_use(&manual);
	EXPECT_EQ(state(manual), State::NOT_LOADED);
	// last_used holds the frame counter at the time of use: three ticks have passed, so it is 3.
	EXPECT_EQ(manager.find_entry(&manual).last_used, 3u);
	manager.request_load(&manual);
	EXPECT_TRUE(manual.is_loaded());

	manager.set_loading_policy(ResourceManager::LOAD_ON_DEMAND);
	FakeResource on_demand("demand.fake", "am");
	bind_file(on_demand);
	EXPECT_FALSE(on_demand.is_loaded());
	manager.note_use(&on_demand);
	EXPECT_TRUE(on_demand.is_loaded());

	manager.set_async_loads(true);
	manager.set_loading_policy(ResourceManager::LOAD_IMMEDIATELY);
	FakeResource queued("queued.fake", "am");
	bind_file(queued);
	EXPECT_EQ(state(queued), State::QUEUED);
}

TEST_F(ResourceManagerTest, AsynchronousOpenFailuresLeaveTickAndReturnToNotLoaded)
{
	FakeResource missing("missing.fake", "a");
	bind(missing);
	manager.note_use(&missing);
	// An asynchronous open failure reaches the caller from tick, not from note_use.
	EXPECT_EQ(error_text<resource_load_error>([&] { manager.tick(); }), "missing.fake: open failed");
	EXPECT_EQ(state(missing), State::NOT_LOADED);

	FakeResource no_loader("none.fake", "a");
	no_loader.no_loader = true;
	bind_file(no_loader);
	manager.note_use(&no_loader);
	EXPECT_EQ(error_text<std::logic_error>([&] { manager.tick(); }), "no loader created");
	EXPECT_EQ(state(no_loader), State::NOT_LOADED);

	files.add("missing.fake");
	manager.note_use(&missing);
	// After the file appears, a new use queues the record again.
	EXPECT_EQ(state(missing), State::QUEUED);
	EXPECT_TRUE(tick_until(manager, [&] { return missing.is_loaded(); }));
}

TEST_F(ResourceManagerTest, LoadingThreadErrorsLeaveOnePerTickThenTheRecordsFail)
{
	FakeResource thrown("x.fake", "ax", 10);
	FakeResource odd("i.fake", "i", 20);
	bind_file(thrown);
	bind_file(odd);
	manager.request_load(&thrown);
	manager.request_load(&odd);
	manager.tick();
	// Both records fail on the loading thread: one with a runtime_error and one whose error is
	// reported as unknown.
	ASSERT_TRUE(wait_for([&] { return state(thrown)==State::LOAD_ERROR && state(odd)==State::LOAD_ERROR; }));

	// Each tick rethrows one record's error, wrapped in resource_load_error. The record stays in
	// LOAD_ERROR until a later tick settles it.
	EXPECT_EQ(error_text<resource_load_error>([&] { manager.tick(); }), "x.fake: std::runtime_error: bad data");
	EXPECT_EQ(error_text<resource_load_error>([&] { manager.tick(); }), "i.fake: unknown exception");
	EXPECT_EQ(state(thrown), State::LOAD_ERROR);

	// Later ticks unload each failed record once and free its loader. They count none of its size
	// and notify no observer.
	ASSERT_TRUE(tick_until(manager, [&] { return state(thrown)==State::NOT_LOADED && state(odd)==State::NOT_LOADED; }));
	EXPECT_EQ(thrown.unloads, 1);
	EXPECT_EQ(odd.unloads, 1);
	EXPECT_EQ(thrown.loaders_alive+odd.loaders_alive, 0);
	EXPECT_EQ(manager.get_total_data_size(), 0u);
	EXPECT_TRUE(observer.events.empty());
}

TEST_F(ResourceManagerTest, ThrowingMainThreadStepFinishesItsRecordOnce)
{
	FakeResource done("done.fake", "m", 40);
	FakeResource thrown("x.fake", "X");
	FakeResource other("b.fake", "mam");
	bind_file(done);
	bind_file(thrown);
	bind_file(other);
	manager.request_load(&done);
	manager.request_load(&thrown);
	manager.request_load(&other);
	// The tick that throws still lets done finish its single step, and it unloads thrown exactly
	// once.
	manager.tick();

	EXPECT_EQ(error_text<std::runtime_error>([&] { manager.tick(); }), "bad data");
	EXPECT_TRUE(done.is_loaded());
	EXPECT_EQ(manager.get_total_data_size(), 40u);
	EXPECT_EQ(state(thrown), State::NOT_LOADED);
	EXPECT_EQ(thrown.unloads, 1);
	EXPECT_EQ(thrown.loaders_alive, 0);

	// other loads in later ticks, and thrown runs no further step and is not unloaded again.
	EXPECT_TRUE(tick_until(manager, [&] { return other.is_loaded(); }));
	EXPECT_EQ(thrown.steps_run, 1);
	EXPECT_EQ(thrown.unloads, 1);
}

TEST_F(ResourceManagerTest, OneTickRunsOneMainThreadStepPerRecord)
{
	// While the slow step runs, the other record's loading-thread step ends.
	FakeResource resource("a.fake", "mamamam"), slow("slow.fake", "w");
	bind_file(resource);
	bind_file(slow);
	manager.request_load(&resource);
	manager.request_load(&slow);
	manager.tick();
	int main_steps = 0;
	// Each check compares resource's count of main-thread steps with the count seen at the
	// previous tick; it may grow by at most one.
	ASSERT_TRUE(tick_until(manager, [&] {
		EXPECT_LE(resource.main_steps_run, main_steps+1);
		main_steps = resource.main_steps_run;
		return resource.is_loaded();
	}));
}

TEST_F(BusyManagerTest, QueueOrderFollowsUseThenPriority)
{
	std::vector<std::string> begun;
	FakeResource plain("plain", "a"), first("first", "a"), second("second", "a"), later("later", "a");
	// later is requested one tick after the others, so its use is the newest and it begins first.
	// The three used in the same frame begin in the order first, second, plain.
	first.priority = 1;
	second.priority = 2;
	for(FakeResource* resource: {&plain, &first, &second, &later})
	{
		resource->begin_log = &begun;
		bind_file(*resource);
	}
	manager.request_load(&plain);
	manager.request_load(&first);
	manager.request_load(&second);
	manager.tick();
	manager.request_load(&later);

	release_busy();
	// Kept in use, so that a slow loading thread cannot age the last ones out.
	const std::vector<FakeResource*> queued = {&plain, &first, &second, &later};
	ASSERT_TRUE(tick_until(manager, [&] {
		for(FakeResource* resource: queued)
			manager.note_use(resource);
		return plain.is_loaded();
	}));
	EXPECT_EQ(begun, (std::vector<std::string>{"later", "first", "second", "plain"}));
}

TEST_F(BusyManagerTest, RecordsUnusedForTenFramesAreNotLoaded)
{
	FakeResource stale("stale", "a"), fresh("fresh", "a");
	bind_file(stale);
	bind_file(fresh);
	manager.request_load(&stale);
	// Eleven ticks pass between the stale request and the fresh one, all while the thread is full.
	tick_times(manager, 11);
	manager.request_load(&fresh);
	EXPECT_EQ(state(stale), State::QUEUED);

	release_busy();
	// The ticks inside release_busy drop stale to NOT_LOADED without running any of its steps.
	EXPECT_EQ(state(stale), State::NOT_LOADED);
	ASSERT_TRUE(tick_until(manager, [&] { return fresh.is_loaded(); }));
	EXPECT_EQ(stale.steps_run, 0);

	// A new use makes stale loadable again.
	manager.note_use(&stale);
	EXPECT_TRUE(tick_until(manager, [&] { return stale.is_loaded(); }));
}

TEST_F(ResourceManagerTest, UnloadsForAgeNotBeforeItsFrame)
{
	manager.set_async_loads(false);
	// With a retain of 5 frames, a resource used at frame 10 stays loaded through ticks 11 to 15
	// and is unloaded by the 16th, once its age reaches 6.
	manager.set_max_retain_frames(5);
	FakeResource resource("a.fake", "m");
	bind_file(resource);
	tick_times(manager, 10);
	manager.note_use(&resource);
	for(unsigned frame = 11; frame<16; ++frame)
	{
		manager.tick();
		ASSERT_TRUE(resource.is_loaded()) << frame;
	}
	manager.tick();
	EXPECT_FALSE(resource.is_loaded());
	EXPECT_EQ(resource.unloads, 1);
	EXPECT_EQ(manager.get_total_data_size(), 0u);
	EXPECT_EQ(observer.events, (std::vector<std::string>{"loaded a.fake", "unloaded a.fake"}));
}

TEST_F(ResourceManagerTest, ExplicitLoadsCountAsUse)
{
	manager.set_async_loads(false);
	manager.set_max_retain_frames(5);
	FakeResource resource("a.fake", "m");
	bind_file(resource);
	tick_times(manager, 20);
	manager.request_load(&resource);
	// The request counts as a use at frame 20, so five more ticks leave the resource loaded.
	EXPECT_EQ(manager.find_entry(&resource).last_used, 20u);
	tick_times(manager, 5);
	EXPECT_TRUE(resource.is_loaded());
}

TEST_F(ResourceManagerTest, FirstFramesNeverCountAsUnused)
{
	manager.set_async_loads(false);
	manager.set_max_retain_frames(5);
	// Even over a 1-byte size limit, nothing is unloaded during the first five ticks.
	manager.set_size_limit(1);
	FakeResource resource("a.fake", "m");
	bind_file(resource);
	manager.request_load(&resource);
	tick_times(manager, 5);
	EXPECT_TRUE(resource.is_loaded());
}

TEST_F(ResourceManagerTest, UnloadsForSizeTheHeaviestOfTheUnused)
{
	manager.set_async_loads(false);
	// Worked numbers: big and small (150 bytes together) are used at frame 1 and recent (100) at
	// frame 6, for 250 against a limit of 40. At frame 7, big and small are 6 frames old and are
	// unloaded, heaviest first, leaving 100. recent is still loaded at frame 11 and is gone at
	// frame 12.
	manager.set_size_limit(40);
	manager.set_min_retain_frames(5);
	FakeResource big("big", "m", 100), small("small", "m", 50), recent("recent", "m", 100);
	bind_file(big);
	bind_file(small);
	bind_file(recent);
	manager.tick();
	manager.note_use(&big);
	manager.note_use(&small);
	tick_times(manager, 5);
	manager.note_use(&recent);
	EXPECT_EQ(manager.get_total_data_size(), 250u);

	manager.tick();
	EXPECT_EQ(observer.events, (std::vector<std::string>{"loaded big", "loaded small", "loaded recent",
		"unloaded big", "unloaded small"}));
	EXPECT_TRUE(recent.is_loaded());
	EXPECT_EQ(manager.get_total_data_size(), 100u);

	tick_times(manager, 4);
	EXPECT_TRUE(recent.is_loaded());
	manager.tick();
	EXPECT_FALSE(recent.is_loaded());
	EXPECT_EQ(manager.get_total_data_size(), 0u);
}

TEST_F(ResourceManagerTest, UnbindingTakesOnlyCountedBytesOffTheTotal)
{
	manager.set_async_loads(false);
	FakeResource loaded("loaded", "m", 100);
	bind_file(loaded);
	manager.request_load(&loaded);
	// loaded counts its 100 bytes. finished completes its loading-thread step, but no tick
	// collects it, so its 30 bytes are not counted.
	manager.set_async_loads(true);
	FakeResource finished("finished", "a", 30);
	bind_file(finished);
	manager.request_load(&finished);
	manager.tick();
	ASSERT_TRUE(wait_for([&] { return state(finished)==State::LOAD_FINISHED; }));
	EXPECT_EQ(manager.get_total_data_size(), 100u);

	// Unbinding both takes off only the counted 100, leaving 0. finished is still reported as
	// loaded before it is removed.
	finished.set_manager(nullptr);
	loaded.set_manager(nullptr);
	manager.tick();
	EXPECT_EQ(manager.get_total_data_size(), 0u);
	EXPECT_EQ(observer.events, (std::vector<std::string>{"loaded loaded", "loaded finished", "removed finished",
		"removed loaded"}));
}

TEST_F(ResourceManagerTest, UnbindingFinishesLoadsInEveryState)
{
	FakeResource queued("queued", "a"), failed("failed", "x"), mid("mid", "am");
	bind_file(queued);
	bind_file(failed);
	bind_file(mid);
	manager.request_load(&failed);
	manager.request_load(&mid);
	manager.tick();
	manager.request_load(&queued);
	// At this point queued is still waiting, failed has failed on the thread, and mid has run its
	// first step.
	ASSERT_TRUE(wait_for([&] { return state(failed)==State::LOAD_ERROR && mid.steps_run==1; }));

	// Unbinding settles each load: the failed record and the one mid-load are each unloaded once
	// and lose their loaders.
	for(FakeResource* resource: {&queued, &failed, &mid})
		resource->set_manager(nullptr);
	EXPECT_EQ(failed.unloads, 1);
	EXPECT_EQ(mid.unloads, 1);
	EXPECT_EQ(failed.loaders_alive+mid.loaders_alive, 0);
	EXPECT_EQ(observer.events, (std::vector<std::string>{"removed queued", "removed failed", "removed mid"}));

	// The error of the failed step still leaves, once; nothing refers to the records.
	EXPECT_EQ(error_text<resource_load_error>([&] { manager.tick(); }), "failed: std::runtime_error: bad data");
	// The later ticks find nothing left to report.
	tick_times(manager, 2);
}

TEST_F(BusyManagerTest, RemovingARecordWaitsForItsStepOnTheThread)
{
	manager.watch_resource(&busy1, &observer);
	ASSERT_TRUE(wait_for([&] { return busy1.steps_run==1; }));
	// A second thread releases the gate after 50 ms. Unbinding must block until the step ends, so
	// released is already true when set_manager returns.
	std::atomic<bool> released = false;
	std::thread opener([&] {
		Time::sleep(50*Time::msec);
		released = true;
		busy1.gate.signal();
	});
	busy1.set_manager(nullptr);
	EXPECT_TRUE(released);
	opener.join();
	// The step ran to completion, and the record was reported loaded before it was removed.
	EXPECT_TRUE(busy1.contents);
	EXPECT_EQ(observer.events, (std::vector<std::string>{"loaded busy1", "removed busy1"}));
	// Releasing busy2 lets the fixture's manager finish its step when the manager is destroyed.
	busy2.gate.signal();
}

TEST(ResourceManagerLifetimeTest, DestructorWaitsForTheStepAndFinishesTheLoads)
{
	FakeFiles files;
	files.add("a");
	files.add("b");
	FakeResource running("a", "ga"), waiting("b", "a");
	RecordingObserver observer;
	std::atomic<bool> released = false;
	std::thread opener;
	{
		ResourceManager manager;
		for(FakeResource* resource: {&running, &waiting})
		{
			resource->set_manager(&manager);
			manager.watch_resource(resource, &observer);
			manager.set_location(resource, files.collection, resource->name);
			manager.request_load(resource);
		}
		manager.tick();
		// Waits until running is blocked inside its step, so the manager is destroyed with one
		// step in progress and another record waiting.
		running.gate_reached.wait();
		opener = std::thread([&] {
			Time::sleep(50*Time::msec);
			released = true;
			running.gate.signal();
		});
	}
	// The destructor returned only after the release. It had unbound running and freed every
	// loader.
	EXPECT_TRUE(released);
	opener.join();
	EXPECT_EQ(running.get_manager(), nullptr);
	EXPECT_EQ(running.loaders_alive+waiting.loaders_alive, 0);
	EXPECT_TRUE(running.contents);
	// Records are unbound in the order of their resources' addresses.
	std::sort(observer.events.begin(), observer.events.end());
	EXPECT_EQ(observer.events, (std::vector<std::string>{"loaded a", "removed a", "removed b"}));
}

TEST(ResourceManagerLifetimeTest, DestroyedRightAfterAHandOver)
{
	FakeFiles files;
	files.add("a");
	// Fifty rounds, each destroying the manager right after the tick that hands its record to the
	// loading thread.
	for(int i = 0; i<50; ++i)
	{
		FakeResource resource("a", "a");
		ResourceManager manager;
		resource.set_manager(&manager);
		manager.set_location(&resource, files.collection, "a");
		manager.request_load(&resource);
		manager.tick();
	}
}

TEST(ResourceManagerLifetimeTest, DestructorErasesRecordsMadeWithoutBinding)
{
	FakeResource resource("a", "m");
	RecordingObserver observer;
	{
		ResourceManager manager;
		// A record made with register_resource, without set_manager, is still erased and reported
		// removed when the manager is destroyed.
		manager.register_resource(&resource);
		manager.watch_resource(&resource, &observer);
	}
	EXPECT_EQ(observer.events, std::vector<std::string>{"removed a"});
}

// The loading thread on its own, with records of resources bound to no manager.
class LoadingThreadTest: public testing::Test
{
protected:
	FakeFiles files;
	std::vector<std::unique_ptr<FakeResource>> resources;
	std::vector<std::unique_ptr<ResourceManager::ResourceEntry>> entries;
	// The thread is declared last, so it is destroyed first, before the entries and resources it
	// refers to.
	ResourceManager::LoadingThread thread;

	ResourceManager::ResourceEntry& add(const std::string& script)
	{
		// Names run r0, r1 and so on, by the count so far, and each name gets a file so its open
		// succeeds.
		const std::string name = "r"+std::to_string(resources.size());
		files.add(name);
		resources.push_back(std::make_unique<FakeResource>(name, script));
		entries.push_back(std::make_unique<ResourceManager::ResourceEntry>(*resources.back()));
		entries.back()->location = {&files.collection, name};
		// add_resource hands the record straight to the thread, with no manager involved.
		thread.add_resource(*entries.back());
		return *entries.back();
	}

	void add_n(unsigned count, const std::string& script)
	{
		for(unsigned i = 0; i<count; ++i)
			add(script);
	}
};

TEST_F(LoadingThreadTest, CapacityGrowsWhileIdleAndShrinksWhileRecordsWait)
{
	add_n(2, "m");
	// Worked numbers: collecting two quick records while idle reports all done and leaves capacity
	// at 3, and three more raise it to 4.
	EXPECT_TRUE(thread.collect_finished());
	EXPECT_EQ(thread.get_capacity(), 3u);
	EXPECT_EQ(thread.get_size(), 0u);
	add_n(3, "m");
	thread.collect_finished();
	EXPECT_EQ(thread.get_capacity(), 4u);

	add("g");
	FakeResource& blocking = *resources.back();
	add_n(3, "a");
	blocking.gate_reached.wait();
	// With one record blocked, collect_finished reports unfinished work. Capacity falls by one per
	// call, 3 then 2, and the third call leaves it at 2.
	EXPECT_FALSE(thread.collect_finished());
	EXPECT_EQ(thread.get_capacity(), 3u);
	thread.collect_finished();
	EXPECT_EQ(thread.get_capacity(), 2u);
	thread.collect_finished();
	EXPECT_EQ(thread.get_capacity(), 2u);

	blocking.gate.signal();
	// Once released, collecting until the thread is empty shows that every record got its
	// contents.
	ASSERT_TRUE(wait_for([&] { thread.collect_finished(); return thread.get_size()==0; }));
	for(const auto& resource: resources)
		EXPECT_TRUE(resource->contents) << resource->name;
}

TEST_F(LoadingThreadTest, TryRemoveRefusesTheRecordInWork)
{
	ResourceManager::ResourceEntry& running = add("g");
	ResourceManager::ResourceEntry& waiting = add("a");
	resources[0]->gate_reached.wait();
	// The record whose step is running can't be removed. A waiting record can be, and it keeps its
	// LOADING state for the caller to end.
	EXPECT_FALSE(thread.try_remove_resource(running));
	EXPECT_TRUE(thread.try_remove_resource(waiting));
	EXPECT_EQ(thread.get_size(), 1u);
	EXPECT_EQ(waiting.state.load(), State::LOADING);

	resources[0]->gate.signal();
	ASSERT_TRUE(wait_for([&] { return thread.try_remove_resource(running); }));
	EXPECT_EQ(thread.get_size(), 0u);
	// Both removed records are ended by hand, since no manager owns them.
	waiting.end_load(false);
	running.end_load(true);
}

TEST_F(LoadingThreadTest, RecordsLeftAfterTerminateFinishWithoutCounting)
{
	ResourceManager::ResourceEntry& finished = add("a");
	ResourceManager::ResourceEntry& pending = add("m");
	ASSERT_TRUE(wait_for([&] { return finished.state==State::LOAD_FINISHED; }));
	// terminate empties the thread once finished has completed its step.
	thread.terminate();
	EXPECT_EQ(thread.get_size(), 0u);

	// Removing records after terminate still settles each one: the finished record becomes LOADED,
	// the pending one NOT_LOADED, and no loaded size is counted.
	thread.remove_resource(finished);
	thread.remove_resource(pending);
	EXPECT_EQ(thread.get_size(), 0u);
	EXPECT_EQ(finished.state.load(), State::LOADED);
	EXPECT_EQ(pending.state.load(), State::NOT_LOADED);
	EXPECT_EQ(thread.take_loaded_size(), 0u);
}

} // namespace
} // namespace Vyn::GL
