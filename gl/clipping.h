// User clip planes by number, in legacy (fixed-function) or shader mode.
#pragma once

#include <vector>

#include "gl/bindable.h"
#include "gl/matrix.h"

namespace Vyn::GL {

class ClipPlane;
class ProgramData;

/* In shader mode binding switches GL_CLIP_DISTANCEi and the shaders compute
the distances from the uniforms that update_shader_data writes; in legacy mode
the planes go to the fixed-function clip units.  Planes are borrowed and must
outlive their attachment. */
class Clipping: public Bindable<Clipping>
{
private:
	// Null where no plane is attached.
	std::vector<const ClipPlane*> planes;
	// The mode of the last binding; kept when unbound.
	static inline bool legacy_mode = false;

public:
	Clipping() = default;
	Clipping(const Clipping&) = delete;
	Clipping& operator=(const Clipping&) = delete;
	// A current clipping is unbound first.
	~Clipping();

	/* Puts the plane at the number, switching it on at once when the clipping
	is current.  std::out_of_range "Clipping::attach" for a number not below
	GL_MAX_CLIP_PLANES; unsupported_extension without GL_VYN_clipping. */
	void attach(unsigned index, const ClipPlane& plane);
	// Nothing for a number beyond the attached ones.
	void detach(unsigned index);

	/* Stores every plane taken to eye space by the inverse of the modelview
	matrix (ClipPlane::update_shader_data).  LinAl::not_invertible for a
	singular matrix, before anything is stored. */
	void update_shader_data(ProgramData& data, const Matrix& modelview) const;

	/* Makes the clipping current in the mode, switching off what a binding in
	the other mode had on, and what the previous clipping had on beyond this
	one's numbers.  unsupported_extension without GL_VYN_clipping, or in
	legacy mode GL_VYN_legacy_features. */
	void bind(bool legacy) const;
	// Switches off every plane of the current clipping.
	static void unbind();

private:
	static void switch_off(unsigned index, bool legacy);
};

} // namespace Vyn::GL
