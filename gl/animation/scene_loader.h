// The loader of scenes, apart since it makes animated objects.
#pragma once

#include <map>
#include <string>

#include "datafile/object_loader.h"
#include "gl/scene.h"

namespace Vyn::GL {

/* "object" with an object name in the collection, and optionally an
instance name, adds a new animated object of it, loaded from the statement's
block and owned by the scene; the instance name enters the name map.
DataFile::no_collection naming Scene without a collection.  A failing
statement leaves the scene and the map unchanged. */
class Scene::Loader: public DataFile::CollectionObjectLoader<Scene>
{
public:
	using InstanceMap = std::map<std::string, Renderable*>;

private:
	InstanceMap* named_instances = nullptr;

public:
	explicit Loader(Scene& scene);
	Loader(Scene& scene, DataFile::Collection& collection);
	// The map is not owned and must outlive the loader.
	Loader(Scene& scene, DataFile::Collection& collection, InstanceMap& instances);

private:
	void init();

	void object(const std::string& name);
	void object_named(const std::string& name, const std::string& instance_name);
};

} // namespace Vyn::GL
