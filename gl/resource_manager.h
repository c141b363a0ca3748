// Loads and unloads the contents of resources bound to it, optionally on a loading thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "core/mutex.h"
#include "core/non_copyable.h"
#include "core/semaphore.h"
#include "core/thread.h"
#include "gl/resource_load_error.h"

namespace Vyn::DataFile {
class Collection;
}

namespace Vyn::GL {

class Resource;
class ResourceObserver;

/* One record per bound resource: where its file is, its state, when it was
last used and how many bytes its contents take.  Every public operation
belongs to the thread that owns the GL context; the loading thread only runs
loader steps that do not need that context.  Operations that take a resource
throw key_error for one the manager does not know, unless said otherwise. */
class ResourceManager: private NonCopyable
{
public:
	enum LoadingPolicy
	{
		LOAD_IMMEDIATELY,
		LOAD_ON_DEMAND,
		LOAD_MANUALLY
	};

	enum ResourceState
	{
		NOT_LOADED,
		QUEUED,         // in the manager's queue
		LOADING,        // file open, loader made, steps running
		LOAD_FINISHED,  // last step done, not yet finished on the main thread
		LOADED,
		LOAD_ERROR      // a step on the loading thread threw; its error waits in the thread
	};

	// Where a resource's file comes from; unset while collection is null.
	struct ResourceLocation
	{
		DataFile::Collection* collection = nullptr;
		std::string name;
	};

	// The record of one resource (gl/resource_manager_entry.h).
	struct ResourceEntry;

	/* Runs the steps of up to `capacity` records at a time: those whose next
	step needs no GL context on its own thread, the others on the main thread
	in collect_finished.  Every operation but the thread body is the main
	thread's. */
	class LoadingThread: public Thread
	{
	private:
		Semaphore sem;
		Mutex queue_mutex;
		// Its first record is the one the thread works on.
		std::list<ResourceEntry*> async_queue;
		// Records whose next step runs on the main thread, or which are finished.
		std::list<ResourceEntry*> sync_queue;
		unsigned capacity = 2;
		// Records held in either queue.
		unsigned size = 0;
		std::list<resource_load_error> error_queue;
		Mutex data_mutex;
		// Bytes of records finished since take_loaded_size.
		std::uint64_t loaded_size = 0;
		std::atomic<bool> done = false;
		// A wake-up is signalled and not yet taken; under queue_mutex.  It keeps
		// sem within its maximum of one.
		bool wake_pending = false;

	public:
		// Starts the thread; throws system_error when the system cannot.
		LoadingThread();
		// Terminates the thread when that was not done.
		~LoadingThread() override;

		// Opens the record's file and makes its loader (state LOADING), then
		// queues it by where its next step runs.  When opening or the loader
		// fails the record returns to NOT_LOADED and the error leaves.
		void add_resource(ResourceEntry& entry);
		/* Takes the record out of the queues, waiting while the thread runs its
		steps, and finishes it: succeeded when its last step was done, else
		failed. */
		void remove_resource(ResourceEntry& entry);
		// False, changing nothing, when the thread may be running the record's
		// steps; else takes it out of its queue, if any, without finishing it.
		bool try_remove_resource(ResourceEntry& entry);
		/* Throws the oldest error of the thread's steps, changing nothing else.
		Otherwise adjusts the capacity, runs the main-thread steps of the records
		that waited for them when it was called and finishes those done; answers
		whether any record was finished.  A main-thread step that throws finishes
		its record as failed before its exception leaves. */
		bool collect_finished();
		// The bytes of the records loaded since the last call.
		std::uint64_t take_loaded_size();
		// Stops the thread after the step it is running, waits for it and
		// empties both queues; the records keep their states.
		void terminate();

		unsigned get_capacity() const { return capacity; }
		unsigned get_size() const { return size; }

	private:
		void main() override;
		ResourceEntry* first_async();
		void run_async_steps(ResourceEntry& entry);
		void record_error(ResourceEntry& entry, const resource_load_error& error);
		// Answers whether the thread has nothing left to work on.
		bool pass_to_sync_queue(ResourceEntry& entry);
		ResourceEntry* first_sync();
		bool collect(ResourceEntry& entry);
		void pass_to_async_queue(ResourceEntry& entry);
		void leave_sync_queue(ResourceEntry& entry);
		void adjust_capacity();
		// Signals sem unless a wake-up is pending; with queue_mutex held.
		void wake();
		void wait_for_wake();
	};

private:
	LoadingPolicy policy = LOAD_ON_DEMAND;
	bool async_loads = true;
	mutable Mutex map_mutex;
	std::map<const Resource*, std::unique_ptr<ResourceEntry>> resources;
	// Records waiting for the loading thread, higher load priority first.
	std::list<ResourceEntry*> queue;
	std::uint64_t total_data_size = 0;
	std::uint64_t size_limit = 0;
	unsigned frame = 0;
	unsigned min_retain_frames = 30;
	unsigned max_retain_frames = 0;
	unsigned next_unload = 0;
	LoadingThread thread;

public:
	// Starts the loading thread; throws system_error when the system cannot.
	ResourceManager();
	/* Stops the loading thread, then unbinds every resource, which finishes a
	load in progress (succeeded when its last step was done, else failed). */
	~ResourceManager();

	void set_loading_policy(LoadingPolicy new_policy) { policy = new_policy; }
	void set_async_loads(bool async) { async_loads = async; }
	// 0: no limit.
	void set_size_limit(std::uint64_t limit) { size_limit = limit; }
	void set_min_retain_frames(unsigned frames) { min_retain_frames = frames; }
	// 0: unused resources are never unloaded for age.
	void set_max_retain_frames(unsigned frames) { max_retain_frames = frames; }

	// Bytes held by the loaded resources.
	std::uint64_t get_total_data_size() const { return total_data_size; }

	// Makes the resource's record, which lives until the resource is unbound;
	// key_error when it has one.  Resource::set_manager calls it.
	ResourceEntry& register_resource(Resource* resource);
	/* Takes the record from the queue or the loading thread (finishing a load
	in progress), takes a loaded resource's bytes off the total, tells the
	observers and erases the record.  Resource::set_manager calls it. */
	void unregister_resource(const Resource* resource);

	// Records where the resource comes from; with LOAD_IMMEDIATELY it is then
	// loaded (request_load, with its errors).
	void set_location(const Resource* resource, DataFile::Collection& collection, const std::string& name);
	void set_location(const Resource* resource, const ResourceLocation& location);
	// Null when the location is unset.
	const ResourceLocation* get_resource_location(const Resource* resource) const;

	/* Marks the resource used in this frame and, when it is not loaded, queues
	it for the loading thread or, without async_loads, loads it at once.
	Throws std::runtime_error "no location" when the location is unset; a
	synchronous load lets the errors of opening, of `load` and of the steps
	leave, the record back in NOT_LOADED. */
	void request_load(const Resource* resource);
	/* Marks the resource used in this frame and, unless the policy is
	LOAD_MANUALLY, loads it when it is not loaded (request_load, with its
	errors).  A resource this manager does not hold is ignored. */
	void note_use(const Resource* resource);
	// False for a resource this manager does not hold.
	bool is_resource_loaded(const Resource* resource) const;

	// Adds the observer to the record unless it is there; not owned.
	void watch_resource(const Resource* resource, ResourceObserver* observer);
	void unwatch_resource(const Resource* resource, ResourceObserver* observer);

	ResourceEntry& find_entry(const Resource* resource) const;

	/* Once per frame: advances the frame count, finishes what the loading
	thread has done, hands it more records and unloads by age and by size.
	Throws one error of the loading thread's steps per call
	(resource_load_error), the errors of opening and of `load` for a record
	handed over (which returns to NOT_LOADED), and the errors of main-thread
	steps (that record finished as failed). */
	void tick();

private:
	void enqueue(ResourceEntry& entry);
	void load_now(ResourceEntry& entry);
	bool collect_finished_loads();
	bool thread_has_room() const;
	void feed_loading_thread();
	void drop_unused_queued();
	void unload_by_age();
	void update_next_unload();
	void unload_by_size();
	ResourceEntry* choose_for_size_unload() const;
};

} // namespace Vyn::GL
