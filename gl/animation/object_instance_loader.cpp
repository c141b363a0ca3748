/*
 * Reads an instance's "transform" block into a fresh Transform and sets the instance's matrix from
 * it, so no earlier placement carries over.
 */
#include "gl/animation/object_instance_loader.h"

#include "gl/animation/transform.h"

namespace Vyn::GL {

ObjectInstance::Loader::Loader(ObjectInstance& instance):
	DataFile::ObjectLoader<ObjectInstance>(instance)
{
	add("transform", &Loader::transform);
}

void ObjectInstance::Loader::transform()
{
	Transform placement;
	Transform::Loader loader(placement);
	load_sub_with(loader);
	obj.set_matrix(placement.to_matrix());
}

} // namespace Vyn::GL
