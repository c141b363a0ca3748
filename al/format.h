// Translation between the classic OpenAL sample formats and their sample size and channel count.
#pragma once

#include <AL/al.h>

namespace Vyn::AL {

// Bytes per sample of one channel (1 or 2) and channels (1 or 2) to a format;
// any other pair throws std::invalid_argument "create_format".
ALenum create_format(unsigned sample_size, unsigned channels);
// 1 or 2; std::invalid_argument "get_sample_size" for an unknown format.
unsigned get_sample_size(ALenum format);
// 1 or 2; std::invalid_argument "get_n_channels" for an unknown format.
unsigned get_n_channels(ALenum format);
// Bytes per sample frame; std::invalid_argument "get_sample_size" for an unknown format.
unsigned get_frame_size(ALenum format);

} // namespace Vyn::AL
