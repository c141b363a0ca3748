// The steps of one resource's load.
#include "gl/resource_manager_entry.h"

#include <stdexcept>

#include "datafile/collection.h"
#include "gl/image_settings.h"

namespace Vyn::GL {

// load_priority keeps only whether the priority was non-zero at construction, so a later change of
// the resource's priority does not reach the record.
ResourceManager::ResourceEntry::ResourceEntry(Resource& r):
	resource(&r),
	load_priority(r.get_load_priority()!=0)
{ }

void ResourceManager::ResourceEntry::begin_load()
{
	// location.collection is dereferenced without a check, so the location must have been set
	// before the first load.
	file.reset(location.collection->open_raw(location.name));
	if(!file)
		throw resource_load_error(location.name, "open failed");
	try
	{
		// The collection reaches the loader as ImageSettings only when it is one (a Resources is),
		// and as null otherwise.
		loader.reset(resource->load(*file, dynamic_cast<const ImageSettings*>(location.collection)));
	}
	catch(...)
	{
		// The file is closed before rethrowing, so a failed start leaves no open file behind; the
		// state is left as it was.
		file.reset();
		throw;
	}
	if(!loader)
	{
		file.reset();
		throw std::logic_error("no loader created");
	}
	state = LOADING;
}

bool ResourceManager::ResourceEntry::run_steps(bool main_thread)
{
	while(true)
	{
		if(state==LOAD_FINISHED)
			return true;
		// A step that belongs to the other thread stops the loop with false, and the caller moves
		// the record to that thread's queue.
		if(loader->needs_main_thread()!=main_thread)
			return false;
		if(loader->step())
		{
			state = LOAD_FINISHED;
			return true;
		}
	}
}

void ResourceManager::ResourceEntry::end_load(bool success)
{
	// Both are released whatever the outcome, so a later begin_load starts with a fresh file and
	// loader.
	loader.reset();
	file.reset();
	if(!success)
	{
		resource->unload();
		state = NOT_LOADED;
		return;
	}
	state = LOADED;
	// data_size is taken only after a successful load, and a failed load leaves it unchanged.
	data_size = resource->get_data_size();
	tell_observers(&ResourceObserver::resource_loaded);
}

void ResourceManager::ResourceEntry::unload()
{
	resource->unload();
	state = NOT_LOADED;
	tell_observers(&ResourceObserver::resource_unloaded);
}

void ResourceManager::ResourceEntry::tell_observers(void (ResourceObserver::*event)(Resource&))
{
	// A copy, so that an observer may unwatch while it is told.
	const std::vector<ResourceObserver*> now = observers;
	for(ResourceObserver* observer: now)
		(observer->*event)(*resource);
}

} // namespace Vyn::GL
