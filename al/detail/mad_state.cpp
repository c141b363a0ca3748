// Setting up and releasing libmad's records.
#include "al/detail/mad_state.h"

namespace Vyn::AL::Detail {

MadState::MadState()
{
	mad_stream_init(&stream);
	mad_frame_init(&frame);
	mad_synth_init(&synth);
}

MadState::~MadState()
{
	mad_frame_finish(&frame);
	mad_stream_finish(&stream);
}

} // namespace Vyn::AL::Detail
