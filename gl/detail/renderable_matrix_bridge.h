// Lets a class answer Renderable::get_matrix beside a get_matrix of another base.
#pragma once

#include "gl/renderable.h"

namespace Vyn::GL::Detail {

/* Renderable::get_matrix and Placeable::get_matrix share a name and
parameters but not a return type, so no class can override both directly;
this forwards the first to a function of another name. */
class RenderableMatrixBridge: public Renderable
{
public:
	const Matrix* get_matrix() const final { return get_renderable_matrix(); }

private:
	virtual const Matrix* get_renderable_matrix() const = 0;
};

} // namespace Vyn::GL::Detail
