// The interface of everything drawn through a renderer.
#pragma once

#include "core/bounding_sphere.h"
#include "gl/matrix.h"
#include "gl/tag.h"

namespace Vyn::GL {

class Renderer;

/* The getters return pointers into the renderable itself (or into what it
shows), never to be freed; null means the renderable has none.  Only a
renderable with both a matrix and a bounding sphere can be culled. */
class Renderable
{
public:
	virtual ~Renderable() = default;

	// Instances of one object share a key.
	virtual const void* get_instance_key() const { return nullptr; }
	virtual const Matrix* get_matrix() const { return nullptr; }
	// In the renderable's own coordinates.
	virtual const Bounds::Sphere* get_bounding_sphere() const { return nullptr; }

	// Called once per frame before any render of that frame.
	virtual void setup_frame(Renderer&) { }
	// Called once per frame after the frame's rendering.
	virtual void finish_frame() { }

	// Draws for one pass through the renderer.
	virtual void render(Renderer& renderer, const Tag& tag) const = 0;
};

} // namespace Vyn::GL
