// An object placed in a scene: a placement matrix and the object it shows.
#pragma once

#include "gl/placed_renderable.h"

namespace Vyn::GL {

class Object;
class Renderer;

/* Instances of one object share its instance key and its bounding sphere.
The object is not owned and must outlive the instance. */
class ObjectInstance: public PlacedRenderable
{
public:
	// Defined by the animation library (gl/animation/object_instance_loader.h): it reads transforms.
	class Loader;

protected:
	const Object& object;

public:
	// At the identity placement.
	explicit ObjectInstance(const Object& obj);

	const void* get_instance_key() const override;
	const Bounds::Sphere* get_bounding_sphere() const override;

	// The object drawn at this placement; fails as Object::render does.
	void render(Renderer& renderer, const Tag& tag) const override;
	// The same through a renderer of its own without a camera.
	virtual void render(const Tag& tag) const;

	// Before the object's mesh is drawn: the placement joins the modelview matrix.
	virtual void setup_render(Renderer& renderer, const Tag& tag) const;
	// After the mesh is drawn; nothing here.
	virtual void finish_render(Renderer& renderer, const Tag& tag) const;

	// The object's level of detail to draw for the renderer; levels past the last draw the last.
	virtual unsigned get_level_of_detail(const Renderer& renderer) const;
};

} // namespace Vyn::GL
