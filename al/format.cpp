// The four formats of the table: 8- and 16-bit, mono and stereo.
#include "al/format.h"

#include <stdexcept>

namespace Vyn::AL {

// Only these four pairs map to a format. For example, 2 bytes and 2 channels give
// AL_FORMAT_STEREO16, while 3 channels or 3-byte samples reach the throw.
ALenum create_format(unsigned sample_size, unsigned channels)
{
	if(sample_size==1 && channels==1)
		return AL_FORMAT_MONO8;
	if(sample_size==2 && channels==1)
		return AL_FORMAT_MONO16;
	if(sample_size==1 && channels==2)
		return AL_FORMAT_STEREO8;
	if(sample_size==2 && channels==2)
		return AL_FORMAT_STEREO16;
	throw std::invalid_argument("create_format");
}

unsigned get_sample_size(ALenum format)
{
	// Mono and stereo of one sample width share a result.
	switch(format)
	{
	case AL_FORMAT_MONO8:
	case AL_FORMAT_STEREO8: return 1;
	case AL_FORMAT_MONO16:
	case AL_FORMAT_STEREO16: return 2;
	default: throw std::invalid_argument("get_sample_size");
	}
}

unsigned get_n_channels(ALenum format)
{
	switch(format)
	{
	case AL_FORMAT_MONO8:
	case AL_FORMAT_MONO16: return 1;
	case AL_FORMAT_STEREO8:
	case AL_FORMAT_STEREO16: return 2;
	default: throw std::invalid_argument("get_n_channels");
	}
}

unsigned get_frame_size(ALenum format)
{
	// A sample frame holds one sample per channel. For example, AL_FORMAT_STEREO16 gives 2*2 = 4
	// bytes and AL_FORMAT_MONO8 gives 1.
	return get_sample_size(format)*get_n_channels(format);
}

} // namespace Vyn::AL
