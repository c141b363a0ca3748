// libmad's stream, frame and synthesis records of an MP3 decoder.
#pragma once

#include <algorithm>
#include <cstdint>
#include <mad.h>

#include "core/non_copyable.h"

namespace Vyn::AL::Detail {

struct MadState: private NonCopyable
{
	mad_stream stream;
	mad_frame frame;
	mad_synth synth;

	MadState();
	~MadState();
};

/* libmad's fixed point (28 fraction bits) to signed 16 bits, rounded to the
nearest and clipped. */
inline int scale_mad_sample(std::int32_t sample)
{
	if(sample<-0x0FFFFFFF)
		return -32768;
	if(sample>0x0FFFFFFF)
		return 32767;
	return std::min((sample+4096)>>13, 32767);
}

} // namespace Vyn::AL::Detail
