// The resource manager's records, policies and per-frame work.
#include "gl/resource_manager.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "core/key_error.h"
#include "core/maputils.h"
#include "gl/resource_manager_entry.h"

namespace Vyn::GL {

namespace {

// Queued records that were not used in this many frames are not loaded.
constexpr unsigned queue_retain_frames = 10;

} // namespace

ResourceManager::ResourceManager() = default;

ResourceManager::~ResourceManager()
{
	// The thread is stopped first, so no loader step runs on a record while the loop below unbinds
	// it and erases its record.
	thread.terminate();
	// Each pass erases the first record through unregister_resource, so the loop re-reads begin
	// instead of iterating, which the erasing would invalidate.
	while(!resources.empty())
	{
		Resource& resource = *resources.begin()->second->resource;
		// A record made by register_resource alone has no binding to undo.
		if(resource.manager==this)
			resource.set_manager(nullptr);
		else
			unregister_resource(&resource);
	}
}

ResourceManager::ResourceEntry& ResourceManager::register_resource(Resource* resource)
{
	// The record is built before the lock is taken; on a duplicate, try_emplace leaves it unused
	// and it is destroyed as key_error leaves.
	auto entry = std::make_unique<ResourceEntry>(*resource);
	std::lock_guard<Mutex> lock(map_mutex);
	const auto [position, inserted] = resources.try_emplace(resource, std::move(entry));
	if(!inserted)
		throw key_error(static_cast<const Resource*>(resource));
	return *position->second;
}

void ResourceManager::unregister_resource(const Resource* resource)
{
	ResourceEntry& entry = find_entry(resource);
	const ResourceState state = entry.state;
	if(state==QUEUED)
		queue.remove(&entry);
	else if(state==LOADING || state==LOAD_FINISHED || state==LOAD_ERROR)
		thread.remove_resource(entry);
	else if(state==LOADED)
		total_data_size -= entry.data_size;

	// Observers are told while the record still exists; map_mutex is taken only for the erase,
	// since find_entry locks it on its own.
	entry.tell_observers(&ResourceObserver::resource_removed);

	std::lock_guard<Mutex> lock(map_mutex);
	resources.erase(resource);
}

void ResourceManager::set_location(const Resource* resource, DataFile::Collection& collection, const std::string& name)
{
	set_location(resource, ResourceLocation{&collection, name});
}

void ResourceManager::set_location(const Resource* resource, const ResourceLocation& location)
{
	find_entry(resource).location = location;
	if(policy==LOAD_IMMEDIATELY)
		request_load(resource);
}

const ResourceManager::ResourceLocation* ResourceManager::get_resource_location(const Resource* resource) const
{
	const ResourceEntry& entry = find_entry(resource);
	return entry.location.collection ? &entry.location : nullptr;
}

void ResourceManager::request_load(const Resource* resource)
{
	ResourceEntry& entry = find_entry(resource);
	if(!entry.location.collection)
		throw std::runtime_error("no location");

	// An explicit load counts as a use, so that neither the queue nor the
	// unloading passes take the resource for one unused since frame 0.
	entry.last_used = frame;
	// Any state but NOT_LOADED, a queued or loading record included, only has its use refreshed.
	if(entry.state!=NOT_LOADED)
		return;

	if(async_loads)
		enqueue(entry);
	else
		load_now(entry);
}

void ResourceManager::enqueue(ResourceEntry& entry)
{
	entry.state = QUEUED;
	// The new record goes before the first of strictly lower priority, so equals keep arrival
	// order: with 5, 0, 0 queued, a new 3 lands second.
	const auto behind = std::find_if(queue.begin(), queue.end(),
		[&entry](const ResourceEntry* queued) { return queued->load_priority<entry.load_priority; });
	queue.insert(behind, &entry);
}

void ResourceManager::load_now(ResourceEntry& entry)
{
	entry.begin_load();
	try
	{
		while(!entry.loader->step()) { }
	}
	catch(...)
	{
		entry.end_load(false);
		// Bytes are counted only for a load that completed; a failed one is finished and its error
		// rethrown.
		throw;
	}
	entry.end_load(true);
	total_data_size += entry.data_size;
}

void ResourceManager::note_use(const Resource* resource)
{
	if(!resource || resource->manager!=this)
		return;

	ResourceEntry& entry = *resource->manager_entry;
	if(entry.state==NOT_LOADED && policy!=LOAD_MANUALLY)
		request_load(resource);
	entry.last_used = frame;
	// next_unload at 0 means no age pass is scheduled; a use at frame 100 with max_retain_frames
	// 50 schedules frame 151.
	if(max_retain_frames && !next_unload)
		next_unload = frame+max_retain_frames+1;
}

bool ResourceManager::is_resource_loaded(const Resource* resource) const
{
	return resource && resource->manager==this && resource->manager_entry->state==LOADED;
}

void ResourceManager::watch_resource(const Resource* resource, ResourceObserver* observer)
{
	std::vector<ResourceObserver*>& observers = find_entry(resource).observers;
	if(std::find(observers.begin(), observers.end(), observer)==observers.end())
		observers.push_back(observer);
}

void ResourceManager::unwatch_resource(const Resource* resource, ResourceObserver* observer)
{
	std::vector<ResourceObserver*>& observers = find_entry(resource).observers;
	observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

ResourceManager::ResourceEntry& ResourceManager::find_entry(const Resource* resource) const
{
	std::lock_guard<Mutex> lock(map_mutex);
	return *map_lookup(resources, resource);
}

void ResourceManager::tick()
{
	// next_unload is read before the frame advances; while it is 0, frame<unload_due never holds,
	// so the unload passes run on every tick.
	const unsigned unload_due = next_unload;
	++frame;

	const bool finished_any = collect_finished_loads();
	if(thread_has_room() && !queue.empty())
		feed_loading_thread();
	if(!finished_any && frame<unload_due)
		return;

	std::lock_guard<Mutex> lock(map_mutex);
	if(max_retain_frames && frame>=next_unload)
	{
		unload_by_age();
		update_next_unload();
	}
	if(size_limit)
		unload_by_size();
}

bool ResourceManager::collect_finished_loads()
{
	bool finished_any;
	try
	{
		finished_any = thread.collect_finished();
	}
	catch(...)
	{
		// Loads finished before a main-thread step threw are held and counted.
		total_data_size += thread.take_loaded_size();
		throw;
	}
	if(finished_any)
		total_data_size += thread.take_loaded_size();
	return finished_any;
}

bool ResourceManager::thread_has_room() const
{
	return thread.get_size()<thread.get_capacity();
}

void ResourceManager::feed_loading_thread()
{
	// Most recently used first; list::sort keeps the order of equals.
	queue.sort([](const ResourceEntry* a, const ResourceEntry* b) { return a->last_used>b->last_used; });
	// After the sort the records unused for too long sit at the tail, so the first one found marks
	// where every later one is older too and the whole tail is dropped at once.
	drop_unused_queued();
	while(thread_has_room() && !queue.empty())
	{
		ResourceEntry& entry = *queue.front();
		queue.pop_front();
		thread.add_resource(entry);
	}
}

void ResourceManager::drop_unused_queued()
{
	const auto unused = std::find_if(queue.begin(), queue.end(),
		[this](const ResourceEntry* entry) { return entry->last_used+queue_retain_frames<frame; });
	for(auto i = unused; i!=queue.end(); ++i)
		(*i)->state = NOT_LOADED;
	queue.erase(unused, queue.end());
}

void ResourceManager::unload_by_age()
{
	for(auto& [resource, entry]: resources)
		if(entry->state==LOADED && entry->last_used+max_retain_frames<frame)
		{
			entry->unload();
			total_data_size -= entry->data_size;
		}
}

void ResourceManager::update_next_unload()
{
	unsigned oldest_use = frame;
	for(auto& [resource, entry]: resources)
		if(entry->state==LOADED)
			oldest_use = std::min(oldest_use, entry->last_used);
	// No loaded record used before this frame gives 0. Else oldest use 100 and max_retain_frames
	// 50 give 150; the tick at 150 unloads nothing, keeps 150, and the tick at 151 unloads it.
	next_unload = oldest_use<frame ? oldest_use+max_retain_frames : 0;
}

void ResourceManager::unload_by_size()
{
	// The loop stops once under the limit or when no record is old enough, so the total may stay
	// above the limit.
	while(total_data_size>size_limit)
	{
		ResourceEntry* entry = choose_for_size_unload();
		if(!entry)
			return;
		entry->unload();
		total_data_size -= entry->data_size;
	}
}

ResourceManager::ResourceEntry* ResourceManager::choose_for_size_unload() const
{
	ResourceEntry* chosen = nullptr;
	std::uint64_t chosen_weight = 0;
	for(auto& [resource, entry]: resources)
		if(entry->state==LOADED && entry->last_used+min_retain_frames<frame)
		{
			// Weight is idle frames times bytes: 40 frames at 1,000,000 bytes outweighs 100 frames
			// at 100,000; among equal weights the first in map order stays chosen.
			const std::uint64_t weight = static_cast<std::uint64_t>(frame-entry->last_used)*entry->data_size;
			if(!chosen || weight>chosen_weight)
			{
				chosen = entry.get();
				chosen_weight = weight;
			}
		}
	return chosen;
}

} // namespace Vyn::GL
