// Culling of back faces, with the winding that makes a polygon front-facing.
#include "gl/face_culling.h"

#include <GL/gl.h>

namespace Vyn::GL {

void FaceCulling::bind() const
{
	if(!set_current(this))
		return;
	glEnable(GL_CULL_FACE);
	glFrontFace(winding);
}

void FaceCulling::unbind()
{
	if(!set_current(nullptr))
		return;
	glDisable(GL_CULL_FACE);
}

const FaceCulling& FaceCulling::clockwise()
{
	static const FaceCulling state(CLOCKWISE);
	return state;
}

const FaceCulling& FaceCulling::counterclockwise()
{
	static const FaceCulling state(COUNTERCLOCKWISE);
	return state;
}

const FaceCulling& FaceCulling::get_reverse() const
{
	return winding==CLOCKWISE ? counterclockwise() : clockwise();
}

} // namespace Vyn::GL
