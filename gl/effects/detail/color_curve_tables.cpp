/*
 * Computes the response constants and the 256-byte output curves that ColorCurve uploads, checking
 * each range before any value is made.
 */
#include "gl/effects/detail/color_curve_tables.h"

#include <cmath>
#include <stdexcept>

namespace Vyn::GL::Detail {

namespace {

std::uint8_t to_byte(float value)
{
	// Rounds to nearest by adding 0.5 and truncating, e.g. 0.5 gives 128.
	return static_cast<std::uint8_t>(value*255+0.5f);
}

} // namespace

LinAl::Vector<float, 3> brightness_response(float b)
{
	if(!(b>0.0f && b<=1.0f))
		throw std::invalid_argument("ColorCurve::set_brightness_response");
	// b = 0.5 gives t = 0.25 and s = 0.5, so the response is 0 at m = 0 with slope 0.5·0.25^−0.5 =
	// 1; b = 1 takes t = 0 to avoid dividing by zero.
	const float t = (b<1.0f ? std::pow(b, 1/(1-b)) : 0.0f);
	const float s = std::pow(t, b);
	return { b, t, s };
}

CurveTable gamma_curve(float g)
{
	if(!(g>=0.1f && g<=10.0f))
		throw std::invalid_argument("ColorCurve::set_gamma");
	const float exponent = 1/g;
	CurveTable curve;
	for(unsigned i = 0; i<256; ++i)
		curve[i] = to_byte(std::pow(i/255.0f, exponent));
	return curve;
}

CurveTable srgb_curve()
{
	CurveTable curve;
	curve[0] = 0;
	for(unsigned i = 1; i<256; ++i)
	{
		const float x = i/255.0f;
		const float y = (x<=0.0031308f ? 12.92f*x : 1.055f*std::pow(x, 0.41666666f)-0.055f);
		curve[i] = to_byte(y);
	}
	return curve;
}

CurveTable linear_curve()
{
	CurveTable curve;
	for(unsigned i = 0; i<256; ++i)
		curve[i] = i;
	return curve;
}

} // namespace Vyn::GL::Detail
