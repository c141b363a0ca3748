// Refilling a source's queue from a decoder, one tick per frame.
#include "al/streamer.h"

#include "al/buffer.h"
#include "al/source.h"
#include "al/sound_decoder.h"

namespace Vyn::AL {

Streamer::Streamer(Source& s):
	source(s)
{ }

Streamer::~Streamer()
{
	source.stop();
	source.clear_buffers();
}

void Streamer::play(SoundDecoder& d)
{
	decoder = &d;
	tick();
	// The tick starts any source but a paused one. One that has stopped since
	// has played its queue out: playing it again would play the queue twice.
	if(source.get_state()==AL_PAUSED)
		source.play();
}

void Streamer::stop()
{
	decoder = nullptr;
	source.stop();
}

void Streamer::tick()
{
	for(unsigned processed = source.get_buffers_processed(); processed && !buffers.empty(); --processed)
	{
		source.unqueue_buffer(*buffers.front());
		buffers.pop_front();
	}

	if(!decoder)
		return;

	/* Refill before restarting: OpenAL counts buffers queued on a stopped
	source as processed, so fresh chunks queued after a restart would be
	dropped by the next tick. */
	unsigned chunk = decoder->get_frequency()&~15u;
	std::unique_ptr<char[]> scratch(new char[chunk]);
	for(unsigned queued = source.get_buffers_queued(); queued<max_buffers; ++queued)
	{
		unsigned filled = 0;
		while(filled<chunk)
		{
			unsigned count = decoder->read(scratch.get()+filled, chunk-filled);
			if(!count)
				break;
			filled += count;
		}
		if(filled)
		{
			auto buffer = std::make_unique<Buffer>();
			buffer->data(decoder->get_format(), scratch.get(), filled, decoder->get_frequency());
			source.queue_buffer(*buffer);
			buffers.push_back(std::move(buffer));
		}
	}

	int state = source.get_state();
	if(state!=AL_PLAYING && state!=AL_PAUSED)
		source.play();

	if(decoder->eof())
		decoder = nullptr;
}

} // namespace Vyn::AL
