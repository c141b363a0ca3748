// OpenAL sources and their buffer queues.
#include "al/source.h"

#include "al/buffer.h"

namespace Vyn::AL {

namespace {

// Collects the OpenAL names in vector order; every pointer is dereferenced, so none may be null.
std::vector<ALuint> buffer_names(const std::vector<Buffer*>& buffers)
{
	std::vector<ALuint> names;
	names.reserve(buffers.size());
	for(const Buffer* buffer: buffers)
		names.push_back(buffer->get_id());
	return names;
}

} // namespace

Source::Source()
{
	alGenSources(1, &id);
}

Source::~Source()
{
	alDeleteSources(1, &id);
}

int Source::get_state() const
{
	// Preset so that a query that writes nothing still returns a defined state.
	ALint state = AL_INITIAL;
	alGetSourcei(id, AL_SOURCE_STATE, &state);
	return state;
}

void Source::set_position(float x, float y, float z)
{
	alSource3f(id, AL_POSITION, x, y, z);
}

void Source::set_velocity(float x, float y, float z)
{
	alSource3f(id, AL_VELOCITY, x, y, z);
}

void Source::set_looping(bool looping)
{
	// The bool converts to 1 or 0, which are AL_TRUE and AL_FALSE.
	alSourcei(id, AL_LOOPING, looping);
}

void Source::set_gain(float gain)
{
	alSourcef(id, AL_GAIN, gain);
}

void Source::set_rolloff_factor(float factor)
{
	alSourcef(id, AL_ROLLOFF_FACTOR, factor);
}

void Source::set_buffer(const Buffer& buffer)
{
	alSourcei(id, AL_BUFFER, buffer.get_id());
}

void Source::clear_buffers()
{
	// Name 0 is OpenAL's null buffer, and attaching it is what detaches the rest.
	alSourcei(id, AL_BUFFER, 0);
}

void Source::queue_buffer(const Buffer& buffer)
{
	ALuint name = buffer.get_id();
	alSourceQueueBuffers(id, 1, &name);
}

void Source::queue_buffer(const std::vector<Buffer*>& buffers)
{
	// Gathering the names first lets one OpenAL call queue them all, after whatever is already
	// queued.
	std::vector<ALuint> names = buffer_names(buffers);
	alSourceQueueBuffers(id, names.size(), names.data());
}

// OpenAL overwrites the array with the names it removed: a copy keeps the buffers' own.
void Source::unqueue_buffer(const Buffer& buffer)
{
	ALuint name = buffer.get_id();
	alSourceUnqueueBuffers(id, 1, &name);
}

void Source::unqueue_buffer(const std::vector<Buffer*>& buffers)
{
	std::vector<ALuint> names = buffer_names(buffers);
	// The vector's size sets how many processed buffers OpenAL takes off; its contents are
	// overwritten with their names and then dropped.
	alSourceUnqueueBuffers(id, names.size(), names.data());
}

unsigned Source::get_buffers_queued() const
{
	ALint count = 0;
	// Zero-initialised so a query that writes nothing yields 0; the ALint is returned as unsigned.
	alGetSourceiv(id, AL_BUFFERS_QUEUED, &count);
	return count;
}

unsigned Source::get_buffers_processed() const
{
	ALint count = 0;
	alGetSourceiv(id, AL_BUFFERS_PROCESSED, &count);
	return count;
}

void Source::play()
{
	alSourcePlay(id);
}

void Source::pause()
{
	alSourcePause(id);
}

void Source::stop()
{
	alSourceStop(id);
}

void Source::rewind()
{
	alSourceRewind(id);
}

} // namespace Vyn::AL
