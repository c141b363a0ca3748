// Rendering data whose contents a resource manager can load later and drop again.
#pragma once

#include <cstdint>

#include "core/non_copyable.h"
#include "gl/resource_manager.h"

namespace Vyn::IO {
class Seekable;
}

namespace Vyn::GL {

class ImageSettings;

/* Without a manager a resource holds its contents from construction on.  A
class that overrides unload calls set_manager(nullptr) in its own destructor:
unbinding may finish a load in progress, which calls unload and the observers,
and by the time this base's destructor runs the derived part is gone. */
class Resource: private NonCopyable
{
public:
	// One load in progress, made by `load` and run step by step by the manager.
	class AsyncLoader
	{
	public:
		virtual ~AsyncLoader() = default;

		// Whether the next step must run on the thread that owns the GL context.
		virtual bool needs_main_thread() const = 0;
		// Runs one step; true when the load is complete.
		virtual bool step() = 0;
	};

private:
	ResourceManager* manager = nullptr;
	// The manager's record of this resource while manager is set.
	ResourceManager::ResourceEntry* manager_entry = nullptr;

	friend class ResourceManager;

protected:
	Resource() = default;

public:
	// Unbinds the resource from its manager.
	virtual ~Resource();

	// Non-zero puts the resource ahead in its manager's load queue.
	virtual int get_load_priority() const { return 0; }
	/* A new loader, owned by the caller, that reads the contents from the
	stream; the settings are those of the collection the file came from, null
	when it has none.  The stream outlives the loader. */
	virtual AsyncLoader* load(IO::Seekable& stream, const ImageSettings* settings) = 0;
	// Without a manager: true.
	virtual bool is_loaded() const;
	// Bytes of GPU memory the contents take.
	virtual std::uint64_t get_data_size() const { return 0; }
	// Drops the contents.
	virtual void unload() = 0;

	/* Unbinds the resource from its manager, then binds it to the new one
	(null: none).  Unbinding finishes a load in progress as
	ResourceManager::unregister_resource says; binding throws key_error when
	the new manager holds the resource already. */
	void set_manager(ResourceManager* new_manager);
	ResourceManager* get_manager() const { return manager; }
};

} // namespace Vyn::GL
