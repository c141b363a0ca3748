// A renderable with a placement of its own, such as an object instance.
#pragma once

#include "gl/detail/renderable_matrix_bridge.h"
#include "gl/placeable.h"

namespace Vyn::GL {

/* Through a Renderable, get_matrix points at the placement; on the class
itself and through a Placeable it returns the placement. */
class PlacedRenderable: public Detail::RenderableMatrixBridge, public Placeable
{
public:
	using Placeable::get_matrix;

private:
	const Matrix* get_renderable_matrix() const final { return &matrix; }
};

} // namespace Vyn::GL
