// The Gaussian weights of the bloom blur.
#pragma once

#include <vector>

namespace Vyn::GL::Detail {

/* 2·size+1 normalised weights for offsets −size..size, size being 3·radius
truncated and capped at 9.  A radius that is not above 0 (NaN included)
throws std::invalid_argument "Bloom::set_radius". */
std::vector<float> bloom_kernel(float radius);

} // namespace Vyn::GL::Detail
