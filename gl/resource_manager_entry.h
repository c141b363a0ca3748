// A resource manager's record of one resource and the steps of its load.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/non_copyable.h"
#include "gl/resource.h"
#include "gl/resource_manager.h"
#include "gl/resource_observer.h"
#include "io/seekable.h"

namespace Vyn::GL {

/* The state is read by both threads.  While a loading thread owns the record
(the first of its async queue) it alone touches the file and the loader; the
other fields are the main thread's. */
struct ResourceManager::ResourceEntry: private NonCopyable
{
	Resource* resource;
	ResourceLocation location;
	// Whether the resource's load priority was non-zero when the record was made.
	bool load_priority;
	// Both set while loading.
	std::unique_ptr<IO::Seekable> file;
	std::unique_ptr<Resource::AsyncLoader> loader;
	std::atomic<ResourceState> state = NOT_LOADED;
	// The frame of the last use.
	unsigned last_used = 0;
	// Taken when loading finishes.
	std::uint64_t data_size = 0;
	// Not owned; each at most once.
	std::vector<ResourceObserver*> observers;

	explicit ResourceEntry(Resource& resource);

	/* Opens the file through the location's collection and asks the resource
	for its loader; state LOADING.  Throws resource_load_error "<name>: open
	failed" when no source opens the file and std::logic_error "no loader
	created" when the resource gives none; the file is closed then. */
	void begin_load();
	/* Runs steps while they belong to the calling thread; true once the last
	step is done (state LOAD_FINISHED).  A step's exception leaves as it is. */
	bool run_steps(bool main_thread);
	/* Deletes the loader and closes the file.  On failure unloads the resource
	(NOT_LOADED); on success takes data_size (LOADED) and tells the
	observers. */
	void end_load(bool success);
	// Unloads the resource (NOT_LOADED) and tells the observers.
	void unload();
	// Calls the event on every observer.
	void tell_observers(void (ResourceObserver::*event)(Resource&));
};

} // namespace Vyn::GL
