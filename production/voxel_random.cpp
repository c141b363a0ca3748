// The pseudo-random values a voxel mesh gives each point.
#include "production/voxel_random.h"

#include <cmath>

float VoxelRandom::value(std::uint32_t x)
{
	float u = static_cast<float>(x-1)/2147483648.0f;
	if(u>=1.0f)
		u = std::nextafter(1.0f, 0.0f);
	// u has 24 significant bits, so 2u − 1 is exact in double and rounds once.
	return static_cast<float>(2.0*u-1.0);
}
