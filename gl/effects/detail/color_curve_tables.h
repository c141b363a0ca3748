// The brightness response and the output curves of the colour curve.
#pragma once

#include <array>
#include <cstdint>

#include "core/vector.h"

namespace Vyn::GL::Detail {

using CurveTable = std::array<std::uint8_t, 256>;

/* (b, t, s) of the response (m·exposure + t)^b − s, which starts at 0 with
the exposure as its slope; single-precision powers.  b outside (0, 1], NaN
included, throws std::invalid_argument "ColorCurve::set_brightness_response". */
LinAl::Vector<float, 3> brightness_response(float b);

// (i/255)^(1/g) in bytes, rounded.  g outside 0.1..10, NaN included, throws
// std::invalid_argument "ColorCurve::set_gamma".
CurveTable gamma_curve(float g);
// The sRGB encoding in bytes, rounded.
CurveTable srgb_curve();
// Byte i is i.
CurveTable linear_curve();

} // namespace Vyn::GL::Detail
