// An OpenAL buffer: a block of PCM that OpenAL holds.
#pragma once

#include <string>
#include <AL/al.h>

#include "core/non_copyable.h"
#include "datafile/object_loader.h"

namespace Vyn::AL {

class Sound;

// Needs a current context. OpenAL errors stay in OpenAL's error state.
class Buffer: private NonCopyable
{
public:
	// "sound_data" with the bytes of an encoded sound file fills the buffer;
	// a failure to decode escapes the keyword, which the data-file loader
	// reports with the source and line.
	class Loader: public DataFile::ObjectLoader<Buffer>
	{
	public:
		explicit Loader(Buffer& buffer);

	private:
		void sound_data(const std::string& encoded);
	};

private:
	ALuint id = 0;

public:
	Buffer();
	~Buffer();

	ALuint get_id() const { return id; }

	// alBufferData: size in bytes, frequency in samples per second; OpenAL copies the data.
	void data(ALenum format, const void* pcm, unsigned size, unsigned frequency);
	void data(const Sound& sound);
	// Decodes the whole file; throws what SoundDecoder::open_file and Sound::load_data throw.
	void load_file(const std::string& file_name);
};

} // namespace Vyn::AL
