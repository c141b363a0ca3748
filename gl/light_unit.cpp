// The fixed-function light units and the light each one holds.
#include "gl/light_unit.h"

#include <deque>
#include <stdexcept>

#include <GL/gl.h>

#include "gl/extensions.h"
#include "gl/state.h"

namespace Vyn::GL {

namespace {

std::deque<LightUnit>& unit_table()
{
	// A deque, so that push_back at the end never moves the units already made; get_unit hands out
	// references to them.
	static std::deque<LightUnit> units;
	return units;
}

} // namespace

bool LightUnit::set_light(const Light* l)
{
	if(l==light)
		return false;
	light = l;
	return true;
}

unsigned LightUnit::get_n_units()
{
	// The static local runs the query only on the first call, so that call needs a current GL
	// context; later calls return the stored count.
	static const unsigned count = (VYN_legacy_features ? get_i(GL_MAX_LIGHTS) : 0);
	return count;
}

LightUnit& LightUnit::get_unit(unsigned n)
{
	if(n>=get_n_units())
		throw std::out_of_range("LightUnit::get_unit");
	std::deque<LightUnit>& units = unit_table();
	// Units are made lazily, each with its position as index and no light; get_unit(3) on an empty
	// table makes units 0 to 3.
	while(units.size()<=n)
		units.push_back(LightUnit{ static_cast<unsigned>(units.size()), nullptr });
	return units[n];
}

LightUnit* LightUnit::find_unit(const Light* l)
{
	// Only units already made by get_unit are searched.
	for(LightUnit& unit: unit_table())
		if(unit.light==l)
			return &unit;
	return nullptr;
}

} // namespace Vyn::GL
