// Culling of back faces, with the winding that makes a polygon front-facing.
#pragma once

#include "gl/bindable.h"
#include "gl/face_winding.h"

namespace Vyn::GL {

/* Bound: GL_CULL_FACE on, glFrontFace(winding); the culled face is the GL
default, the back face.  Unbound: GL_CULL_FACE off. */
class FaceCulling: public Bindable<FaceCulling>
{
private:
	FaceWinding winding;

public:
	FaceCulling(FaceWinding w = COUNTERCLOCKWISE): winding(w) { }

	FaceWinding get_winding() const { return winding; }

	// Nothing when this is current.
	void bind() const;
	// Nothing when no face culling is current.
	static void unbind();

	// Shared states, made on first use.
	static const FaceCulling& clockwise();
	static const FaceCulling& counterclockwise();
	// The shared state of the other winding.
	const FaceCulling& get_reverse() const;
};

} // namespace Vyn::GL
