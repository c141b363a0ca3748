// The fixed-function light units and the light each one holds.
#pragma once

namespace Vyn::GL {

class Light;

/* The table of units is process-wide; it grows on demand and its units never
move, so references to them stay valid. */
struct LightUnit
{
	unsigned index = 0;
	const Light* light = nullptr;

	// True when the stored light changed.
	bool set_light(const Light* l);

	// GL_MAX_LIGHTS with the fixed-function pipeline, else 0; read once.
	static unsigned get_n_units();
	// Throws std::out_of_range "LightUnit::get_unit" from get_n_units on.
	static LightUnit& get_unit(unsigned n);
	// The first unit holding the light, or null.
	static LightUnit* find_unit(const Light* l);
};

} // namespace Vyn::GL
