// A colour as four floats: red, green, blue, alpha.
#pragma once

namespace Vyn {
namespace GL {

struct Color
{
	float r = 0.0f;
	float g = 0.0f;
	float b = 0.0f;
	float a = 1.0f;

	Color() = default;
	Color(float r_, float g_, float b_, float a_ = 1.0f): r(r_), g(g_), b(b_), a(a_) { }

	bool operator==(const Color&) const = default;
};

} // namespace GL
} // namespace Vyn
