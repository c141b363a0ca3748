/*
 * Keeps the fixed-function clip units in a function-local list that grows on demand, with each
 * unit recording the plane it holds. get_n_units reads the GL limit once, after requiring the
 * clipping extension; get_unit checks a number against that limit and makes every unit up to it.
 * find_unit searches only the units made so far. set_current reports whether the held plane
 * changed, so a caller can skip GL work when it did not.
 */
#include "gl/clip_unit.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/state.h"

namespace Vyn::GL {

namespace {

std::vector<ClipUnit>& units()
{
	static std::vector<ClipUnit> list;
	return list;
}

} // namespace

unsigned ClipUnit::get_n_units()
{
	static ExtensionRequirement clipping(VYN_clipping);
	// The maximum with 0 keeps a negative query result from wrapping when it becomes unsigned; the
	// static makes this one read for the whole process.
	static const unsigned count = std::max(get_i(GL_MAX_CLIP_PLANES), 0);
	return count;
}

ClipUnit& ClipUnit::get_unit(unsigned n)
{
	if(n>=get_n_units())
		throw std::out_of_range("ClipUnit::get_unit");
	std::vector<ClipUnit>& list = units();
	// Makes every missing unit below n as well, so list[i] is always unit i; growing the vector
	// can move the units already made.
	while(list.size()<=n)
		list.emplace_back(list.size());
	return list[n];
}

ClipUnit* ClipUnit::find_unit(const ClipPlane& plane)
{
	for(ClipUnit& unit: units())
		if(unit.plane==&plane)
			return &unit;
	return nullptr;
}

bool ClipUnit::set_current(const ClipPlane* plane_)
{
	// Returning false for the same plane lets a caller skip GL calls that would change nothing.
	if(plane_==plane)
		return false;
	plane = plane_;
	return true;
}

} // namespace Vyn::GL
