// A receiver of what a resource manager does with a resource it watches for.
#pragma once

namespace Vyn::GL {

class Resource;

// Called on the main thread, from the manager's operations and its tick.
class ResourceObserver
{
public:
	virtual ~ResourceObserver() = default;

	// The contents have been loaded.
	virtual void resource_loaded(Resource&) { }
	// The contents have been dropped; the resource stays bound to the manager.
	virtual void resource_unloaded(Resource&) { }
	// The resource is leaving the manager (unbound or destroyed).
	virtual void resource_removed(Resource&) { }
};

} // namespace Vyn::GL
