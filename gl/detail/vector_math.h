// Products and lengths of 3-component float vectors.
#pragma once

#include <cmath>

#include "core/vector.h"

namespace Vyn::GL::Detail {

using Vector3 = LinAl::Vector<float, 3>;

inline Vector3 cross(const Vector3& a, const Vector3& b)
{
	return Vector3(a[1]*b[2]-a[2]*b[1], a[2]*b[0]-a[0]*b[2], a[0]*b[1]-a[1]*b[0]);
}

inline float length(const Vector3& v)
{
	return std::sqrt(v[0]*v[0]+v[1]*v[1]+v[2]*v[2]);
}

// Divided by its length; a zero vector gives NaN components.
inline Vector3 divided_by_length(const Vector3& v)
{
	float l = length(v);
	return Vector3(v[0]/l, v[1]/l, v[2]/l);
}

} // namespace Vyn::GL::Detail
