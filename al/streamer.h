// Plays a decoder of any length through one source by keeping its buffer queue topped up.
#pragma once

#include <deque>
#include <memory>

#include "core/non_copyable.h"

namespace Vyn::AL {

class Buffer;
class Source;
class SoundDecoder;

/* The owner ticks the streamer once per frame. The source and the decoder
are borrowed; no other code queues or unqueues buffers on the source. */
class Streamer: private NonCopyable
{
private:
	static constexpr unsigned max_buffers = 4;

	Source& source;
	SoundDecoder* decoder = nullptr;
	// Queued on the source, oldest first.
	std::deque<std::unique_ptr<Buffer>> buffers;

public:
	explicit Streamer(Source& source);
	// Stops the source and deletes every buffer; the decoder is not touched.
	~Streamer();

	// Fills the queue from the decoder and starts the source. Throws what the decoder throws.
	void play(SoundDecoder& decoder);
	// Forgets the decoder and stops the source; later ticks drop its buffers.
	void stop();
	/* Drops the buffers OpenAL has finished, tops the queue up to four chunks
	of about a quarter of a second and restarts a source that has run dry
	(not a paused one). Forgets the decoder once it has ended. A decoder
	failure leaves the tick with what was queued so far and is thrown on. */
	void tick();
};

} // namespace Vyn::AL
