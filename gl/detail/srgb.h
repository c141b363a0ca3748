// Colour components from sRGB to linear.
#pragma once

#include <cmath>

namespace Vyn::GL::Detail {

// The threshold in double precision, the other constants as floats.
inline float linear_from_srgb(float c)
{
	if(c<=0.04045)
		return static_cast<long double>(c)/12.92f;
	return std::pow((static_cast<long double>(c)+0.055f)/1.055f, static_cast<long double>(2.4f));
}

} // namespace Vyn::GL::Detail
