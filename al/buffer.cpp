// OpenAL buffers, filled from raw PCM or from decoded sounds.
#include "al/buffer.h"

#include "al/sound.h"
#include "io/memory.h"

namespace Vyn::AL {

Buffer::Buffer()
{
	// Each Buffer owns one OpenAL name, and NonCopyable keeps two objects from deleting the same
	// name in their destructors.
	alGenBuffers(1, &id);
}

Buffer::~Buffer()
{
	alDeleteBuffers(1, &id);
}

void Buffer::data(ALenum format, const void* pcm, unsigned size, unsigned frequency)
{
	alBufferData(id, format, pcm, size, frequency);
}

void Buffer::data(const Sound& sound)
{
	data(sound.get_format(), sound.get_data(), sound.get_size(), sound.get_frequency());
}

void Buffer::load_file(const std::string& file_name)
{
	// The decoded PCM lives only in this local Sound. OpenAL's copy outlasts it.
	Sound sound;
	sound.load_file(file_name);
	data(sound);
}


Buffer::Loader::Loader(Buffer& buffer):
	DataFile::ObjectLoader<Buffer>(buffer)
{
	add("sound_data", &Loader::sound_data);
}

void Buffer::Loader::sound_data(const std::string& encoded)
{
	// The encoded bytes are decoded straight from the string through a memory stream, without a
	// temporary file.
	IO::Memory memory(encoded.data(), encoded.size());
	Sound sound;
	sound.load_io(memory);
	obj.data(sound);
}

} // namespace Vyn::AL
