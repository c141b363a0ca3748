// The resource manager's loading thread and the hand-over between it and the main thread.
#include <algorithm>
#include <exception>
#include <mutex>

#include "core/time_utils.h"
#include "gl/resource_manager.h"
#include "gl/resource_manager_entry.h"

namespace Vyn::GL {

namespace {

// Takes the record out of the list; true when it was there.
bool remove_from(std::list<ResourceManager::ResourceEntry*>& list, ResourceManager::ResourceEntry& entry)
{
	const auto position = std::find(list.begin(), list.end(), &entry);
	if(position==list.end())
		return false;
	list.erase(position);
	return true;
}

} // namespace

// launch starts the thread in the constructor, so main may run before the first record is added.
ResourceManager::LoadingThread::LoadingThread():
	Thread(std::string()),
	sem(1)
{
	launch();
}

ResourceManager::LoadingThread::~LoadingThread()
{
	terminate();
}

void ResourceManager::LoadingThread::add_resource(ResourceEntry& entry)
{
	try
	{
		// begin_load runs on the calling thread, and on failure the record is reset to NOT_LOADED
		// and never enters a queue.
		entry.begin_load();
	}
	catch(...)
	{
		entry.state = NOT_LOADED;
		throw;
	}

	// The queue is chosen by who must run the first step.
	const bool on_main_thread = entry.loader->needs_main_thread();
	std::lock_guard<Mutex> lock(queue_mutex);
	if(on_main_thread)
		sync_queue.push_back(&entry);
	else
	{
		// Only an idle thread needs waking: a busy one reaches the new record by itself after the
		// records before it.
		if(async_queue.empty())
			wake();
		async_queue.push_back(&entry);
	}
	// size counts the records in both queues together.
	++size;
}

// remove_resource polls every millisecond while the thread holds the record, and then ends the
// load as a success only when every step was done.
void ResourceManager::LoadingThread::remove_resource(ResourceEntry& entry)
{
	// The thread moves the record on when its steps there end.
	while(!try_remove_resource(entry))
		Time::sleep(Time::msec);
	entry.end_load(entry.state==LOAD_FINISHED);
}

bool ResourceManager::LoadingThread::try_remove_resource(ResourceEntry& entry)
{
	std::lock_guard<Mutex> lock(queue_mutex);
	// The front of the async queue belongs to the thread while run_steps may be working on it, so
	// it cannot be taken out yet.
	if(!async_queue.empty() && async_queue.front()==&entry)
		return false;
	// size drops only when the record was found in one of the queues.
	if(remove_from(async_queue, entry) || remove_from(sync_queue, entry))
		--size;
	return true;
}

bool ResourceManager::LoadingThread::collect_finished()
{
	std::size_t waiting;
	{
		std::lock_guard<Mutex> lock(queue_mutex);
		// Only one error leaves per call, and later errors wait for the following calls; the
		// failed record stays in the sync queue with LOAD_ERROR and is ended by collect.
		if(!error_queue.empty())
		{
			const resource_load_error error = error_queue.front();
			error_queue.pop_front();
			throw error;
		}
		adjust_capacity();
		// Records that come back from the thread meanwhile wait for the next call.
		waiting = sync_queue.size();
	}

	bool finished_any = false;
	// Each collect takes the front of the sync queue away, either to finish it or to hand it to
	// the thread, so waiting counts down through the snapshot taken above.
	for(; waiting; --waiting)
		if(ResourceEntry* entry = first_sync())
			finished_any |= collect(*entry);
	return finished_any;
}

// The caller holds queue_mutex: capacity grows by one when the thread is idle and every slot is
// used (size 3, capacity 3 gives 4), and shrinks while more than two records wait for the thread,
// but never below 2.
void ResourceManager::LoadingThread::adjust_capacity()
{
	if(async_queue.empty() && size==capacity)
		++capacity;
	if(async_queue.size()>2 && capacity>2)
		--capacity;
}

ResourceManager::ResourceEntry* ResourceManager::LoadingThread::first_sync()
{
	std::lock_guard<Mutex> lock(queue_mutex);
	return sync_queue.empty() ? nullptr : sync_queue.front();
}

bool ResourceManager::LoadingThread::collect(ResourceEntry& entry)
{
	// A LOAD_ERROR or LOAD_FINISHED record skips the steps and goes straight to end_load.
	if(entry.state==LOADING)
	{
		bool done_here;
		try
		{
			done_here = entry.run_steps(true);
		}
		catch(...)
		{
			// A failing main-thread step takes the record out, unloads the resource and rethrows
			// to the caller.
			leave_sync_queue(entry);
			entry.end_load(false);
			throw;
		}
		if(!done_here)
		{
			pass_to_async_queue(entry);
			return false;
		}
	}

	leave_sync_queue(entry);
	entry.end_load(entry.state==LOAD_FINISHED);
	if(entry.state==LOADED)
	{
		std::lock_guard<Mutex> lock(data_mutex);
		// loaded_size adds up the sizes of the loads since the last take_loaded_size.
		loaded_size += entry.data_size;
	}
	return true;
}

void ResourceManager::LoadingThread::pass_to_async_queue(ResourceEntry& entry)
{
	std::lock_guard<Mutex> lock(queue_mutex);
	sync_queue.pop_front();
	if(async_queue.empty())
		wake();
	async_queue.push_back(&entry);
}

void ResourceManager::LoadingThread::leave_sync_queue(ResourceEntry& entry)
{
	std::lock_guard<Mutex> lock(queue_mutex);
	remove_from(sync_queue, entry);
	--size;
}

std::uint64_t ResourceManager::LoadingThread::take_loaded_size()
{
	std::lock_guard<Mutex> lock(data_mutex);
	const std::uint64_t bytes = loaded_size;
	loaded_size = 0;
	return bytes;
}

void ResourceManager::LoadingThread::terminate()
{
	// done is set before the wake, so the woken thread leaves its loop; the queues are emptied
	// only after join, once the thread no longer reads them.
	done = true;
	{
		std::lock_guard<Mutex> lock(queue_mutex);
		wake();
	}
	join();

	std::lock_guard<Mutex> lock(queue_mutex);
	async_queue.clear();
	sync_queue.clear();
	size = 0;
}

void ResourceManager::LoadingThread::main()
{
	while(!done)
	{
		// The thread works only on the front record and leaves it at the front until
		// pass_to_sync_queue, which is what try_remove_resource relies on.
		ResourceEntry* entry = first_async();
		if(!entry)
		{
			wait_for_wake();
			continue;
		}
		run_async_steps(*entry);
		// The record goes to the main thread whether its steps finished, stopped at a main-thread
		// step or failed; the thread sleeps only when nothing is left for it.
		if(pass_to_sync_queue(*entry) && !done)
			wait_for_wake();
	}
}

ResourceManager::ResourceEntry* ResourceManager::LoadingThread::first_async()
{
	std::lock_guard<Mutex> lock(queue_mutex);
	return async_queue.empty() ? nullptr : async_queue.front();
}

void ResourceManager::LoadingThread::run_async_steps(ResourceEntry& entry)
{
	// Nothing may leave the thread's body.
	try
	{
		entry.run_steps(false);
	}
	catch(const std::exception& error)
	{
		record_error(entry, resource_load_error(entry.location.name, error));
	}
	catch(...)
	{
		record_error(entry, resource_load_error(entry.location.name, "unknown exception"));
	}
}

void ResourceManager::LoadingThread::record_error(ResourceEntry& entry, const resource_load_error& error)
{
	std::lock_guard<Mutex> lock(queue_mutex);
	error_queue.push_back(error);
	entry.state = LOAD_ERROR;
}

bool ResourceManager::LoadingThread::pass_to_sync_queue(ResourceEntry& entry)
{
	std::lock_guard<Mutex> lock(queue_mutex);
	async_queue.pop_front();
	sync_queue.push_back(&entry);
	return async_queue.empty();
}

void ResourceManager::LoadingThread::wake()
{
	// All callers hold queue_mutex, and wake_pending keeps at most one unconsumed signal in the
	// semaphore however often wake is called.
	if(wake_pending)
		return;
	wake_pending = true;
	sem.signal();
}

void ResourceManager::LoadingThread::wait_for_wake()
{
	// The wait happens outside the lock, so the main thread can take queue_mutex to wake the
	// thread.
	sem.wait();
	std::lock_guard<Mutex> lock(queue_mutex);
	wake_pending = false;
}

} // namespace Vyn::GL
