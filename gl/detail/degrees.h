// Data-file statements write angles in degrees.
#pragma once

namespace Vyn::GL::Detail {

inline float radians_from_degrees(float degrees)
{
	return degrees/57.29577951308232;
}

} // namespace Vyn::GL::Detail
