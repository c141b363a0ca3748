// An OpenAL source: a playback voice with a queue of buffers.
#pragma once

#include <vector>
#include <AL/al.h>

#include "core/non_copyable.h"

namespace Vyn::AL {

class Buffer;

/* Every call addresses the current context; OpenAL errors stay in OpenAL's
error state. A queued buffer must stay alive until it is unqueued or
detached with clear_buffers. */
class Source: private NonCopyable
{
private:
	ALuint id = 0;

public:
	Source();
	~Source();

	// AL_SOURCE_STATE; AL_INITIAL when the query fails.
	int get_state() const;
	void set_position(float x, float y, float z);
	void set_velocity(float x, float y, float z);
	void set_looping(bool looping);
	void set_gain(float gain);
	void set_rolloff_factor(float factor);
	// The buffer becomes the source's only data.
	void set_buffer(const Buffer& buffer);
	// Detaches every attached or queued buffer.
	void clear_buffers();
	void queue_buffer(const Buffer& buffer);
	// One call for all of them, in vector order.
	void queue_buffer(const std::vector<Buffer*>& buffers);
	// OpenAL removes the oldest processed buffers, whichever are passed; the
	// objects passed keep their names.
	void unqueue_buffer(const Buffer& buffer);
	void unqueue_buffer(const std::vector<Buffer*>& buffers);
	// 0 when the query fails.
	unsigned get_buffers_queued() const;
	unsigned get_buffers_processed() const;
	void play();
	void pause();
	void stop();
	void rewind();
};

} // namespace Vyn::AL
