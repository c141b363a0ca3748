// The resource base: its binding to a manager.
#include "gl/resource.h"

namespace Vyn::GL {

Resource::~Resource()
{
	set_manager(nullptr);
}

bool Resource::is_loaded() const
{
	return manager ? manager->is_resource_loaded(this) : true;
}

void Resource::set_manager(ResourceManager* new_manager)
{
	if(manager)
	{
		manager->unregister_resource(this);
		manager = nullptr;
		manager_entry = nullptr;
	}
	if(new_manager)
	{
		manager_entry = &new_manager->register_resource(this);
		manager = new_manager;
	}
}

} // namespace Vyn::GL
