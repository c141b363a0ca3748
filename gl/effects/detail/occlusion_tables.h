// The fixed sample cloud and rotation texels of ambient occlusion.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/vector.h"

namespace Vyn::GL::Detail {

constexpr unsigned max_occlusion_samples = 32;

/* n random directions whose length grows quadratically from 0.1 to 1.0, the
same for every call with the same n; a single point has length 0.1.  An n
outside 1..32 throws std::out_of_range "AmbientOcclusion::set_n_samples". */
std::vector<LinAl::Vector<float, 3>> occlusion_sample_points(unsigned n);

/* The 4×4 RGBA bytes, rows in order: a random rotation as (cos, sin, −sin)
mapped to 0..255, alpha 255 on the odd squares of a checkerboard. */
std::array<std::uint8_t, 64> occlusion_rotation_texels();

} // namespace Vyn::GL::Detail
