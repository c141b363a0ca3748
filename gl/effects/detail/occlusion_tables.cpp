/*
 * Builds the sample cloud and the rotation texels for ambient occlusion from a fresh MinstdRandom
 * in each call, so both come out the same every time.
 */
#include "gl/effects/detail/occlusion_tables.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "gl/effects/detail/minstd_random.h"

namespace Vyn::GL::Detail {

std::vector<LinAl::Vector<float, 3>> occlusion_sample_points(unsigned n)
{
	if(n<1 || n>max_occlusion_samples)
		throw std::out_of_range("AmbientOcclusion::set_n_samples");

	MinstdRandom random;
	const float denominator = static_cast<float>((n-1)*(n-1));
	std::vector<LinAl::Vector<float, 3>> points;
	points.reserve(n);
	for(unsigned i = 0; i<n; ++i)
	{
		const float a = static_cast<float>(random.draw()-0.5);
		const float b = static_cast<float>(random.draw()-0.5);
		const float c = static_cast<float>(random.draw()-0.5);
		// One point would be 0/0 from the quadratic growth; it takes the first scale.
		const float scale = (n==1 ? 0.1f : 0.1f+0.9f*static_cast<float>(i*i)/denominator);
		const float length = std::sqrt(c*c+b*b+a*a);
		// Normalised to unit length before scaling; the components are stored in the order c, b,
		// a.
		points.push_back({ c/length*scale, b/length*scale, a/length*scale });
	}
	return points;
}

std::array<std::uint8_t, 64> occlusion_rotation_texels()
{
	MinstdRandom random;
	std::array<std::uint8_t, 64> texels;
	for(unsigned i = 0; i<16; ++i)
	{
		const unsigned x = i%4;
		const unsigned y = i/4;
		const float angle = static_cast<float>(random.draw()*2*std::numbers::pi);
		// cos and sin in −1..1 map to 0..255 by truncation; blue, 255 − green, carries −sin.
		const std::uint8_t green = static_cast<std::uint8_t>((std::sin(angle)*0.5f+0.5f)*255);
		std::uint8_t* texel = &texels[i*4];
		texel[0] = static_cast<std::uint8_t>((std::cos(angle)*0.5f+0.5f)*255);
		texel[1] = green;
		texel[2] = 255-green;
		texel[3] = ((x+y)%2 ? 255 : 0);
	}
	return texels;
}

} // namespace Vyn::GL::Detail
