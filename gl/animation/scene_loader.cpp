/*
 * Loads scenes from "object" statements: each names a model in the collection, which becomes a new
 * animated object loaded from the statement's block. The object is then handed to the scene to own
 * and hold, and an optional instance name is recorded in the caller's map.
 */
#include "gl/animation/scene_loader.h"

#include <memory>

#include "datafile/collection.h"
#include "gl/animation/animated_object.h"
#include "gl/object.h"

namespace Vyn::GL {

Scene::Loader::Loader(Scene& scene):
	DataFile::CollectionObjectLoader<Scene>(scene)
{
	init();
}

Scene::Loader::Loader(Scene& scene, DataFile::Collection& collection):
	DataFile::CollectionObjectLoader<Scene>(scene, collection)
{
	init();
}

Scene::Loader::Loader(Scene& scene, DataFile::Collection& collection, InstanceMap& instances):
	DataFile::CollectionObjectLoader<Scene>(scene, collection),
	named_instances(&instances)
{
	init();
}

void Scene::Loader::init()
{
	add("object", &Loader::object);
	add("object", &Loader::object_named);
}

void Scene::Loader::object(const std::string& name)
{
	object_named(name, std::string());
}

void Scene::Loader::object_named(const std::string& name, const std::string& instance_name)
{
	const Object& model = get_collection().get<Object>(name);
	auto instance = std::make_unique<AnimatedObject>(model);
	// Loaded while the unique_ptr still owns it, so a failing block frees the object before the
	// scene sees it.
	AnimatedObject::Loader loader(*instance);
	load_sub_with(loader);

	// Owned from here on, whatever fails later.
	obj.owned_renderables.reserve(obj.owned_renderables.size()+1);
	AnimatedObject& added = *instance.release();
	obj.adopt(added);
	obj.add(added);
	// An instance name given again overwrites the map's earlier entry.
	if(named_instances && !instance_name.empty())
		(*named_instances)[instance_name] = &added;
}

} // namespace Vyn::GL
