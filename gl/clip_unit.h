// The fixed-function clip units and the plane each one holds in legacy mode.
#pragma once

namespace Vyn::GL {

class ClipPlane;

class ClipUnit
{
private:
	unsigned index;
	const ClipPlane* plane = nullptr;

public:
	explicit ClipUnit(unsigned index_): index(index_) { }

	// GL_MAX_CLIP_PLANES, read once; requires GL_VYN_clipping.
	static unsigned get_n_units();
	/* Unit n, made on first use; std::out_of_range "ClipUnit::get_unit" for n
	not below get_n_units.  The reference holds until the next get_unit. */
	static ClipUnit& get_unit(unsigned n);
	// The unit holding the plane, or null; asks nothing of GL.
	static ClipUnit* find_unit(const ClipPlane& plane);

	unsigned get_index() const { return index; }
	// Whether the plane differs from the one held before.
	bool set_current(const ClipPlane* plane);
};

} // namespace Vyn::GL
