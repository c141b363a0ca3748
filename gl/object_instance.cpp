/*
 * Draws its object through Object::render at the instance's placement, which setup_render applies
 * to the renderer's matrix. The key is the object's address, so all instances of one object share
 * it.
 */
#include "gl/object_instance.h"

#include "gl/object.h"
#include "gl/renderer.h"

namespace Vyn::GL {

ObjectInstance::ObjectInstance(const Object& obj):
	object(obj)
{ }

const void* ObjectInstance::get_instance_key() const
{
	return &object;
}

const Bounds::Sphere* ObjectInstance::get_bounding_sphere() const
{
	return object.get_bounding_sphere();
}

void ObjectInstance::render(Renderer& renderer, const Tag& tag) const
{
	object.render(renderer, *this, tag);
}

void ObjectInstance::render(const Tag& tag) const
{
	Renderer renderer;
	render(renderer, tag);
}

void ObjectInstance::setup_render(Renderer& renderer, const Tag&) const
{
	renderer.transform(matrix);
}

void ObjectInstance::finish_render(Renderer&, const Tag&) const
{ }

unsigned ObjectInstance::get_level_of_detail(const Renderer&) const
{
	// Always 0 here, so a plain instance draws level 0.
	return 0;
}

} // namespace Vyn::GL
