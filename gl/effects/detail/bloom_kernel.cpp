#include "gl/effects/detail/bloom_kernel.h"

#include <cmath>
#include <stdexcept>

namespace Vyn::GL::Detail {

namespace {

constexpr int max_kernel_size = 9;

// Capped before the conversion, so that a huge or infinite radius stays defined.
int kernel_size(float radius)
{
	const float size = 3*radius;
	return size>=max_kernel_size ? max_kernel_size : static_cast<int>(size);
}

} // namespace

std::vector<float> bloom_kernel(float radius)
{
	if(!(radius>0.0f))
		throw std::invalid_argument("Bloom::set_radius");

	const int size = kernel_size(radius);
	// For a tiny radius 2r² underflows to 0, and exp(−0/0) would be NaN.
	if(size==0)
		return { 1.0f };

	std::vector<float> weights;
	weights.reserve(2*size+1);
	float sum = 0.0f;
	for(int i = -size; i<=size; ++i)
	{
		const float weight = std::exp(-static_cast<float>(i*i)/(2*radius*radius));
		weights.push_back(weight);
		sum += weight;
	}
	for(float& weight: weights)
		weight /= sum;
	return weights;
}

} // namespace Vyn::GL::Detail
