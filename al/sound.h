// A whole sound decoded into memory.
#pragma once

#include <memory>
#include <string>
#include <AL/al.h>

#include "core/non_copyable.h"
#include "io/seekable.h"

namespace Vyn::AL {

class SoundDecoder;

class Sound: private NonCopyable
{
private:
	ALenum format = AL_FORMAT_MONO8;
	unsigned freq = 0;
	unsigned size = 0;
	std::unique_ptr<char[]> data;

public:
	/* Replaces the data with what is left in the decoder, read until it
	returns 0; the decoder's size only guides the first allocation. Throws
	what the decoder throws, and std::length_error "Sound::load_data" beyond
	4 GiB of PCM. */
	void load_data(SoundDecoder& decoder);
	// SoundDecoder::open_file, then load_data; the decoder goes when loading ends.
	void load_file(const std::string& file_name);
	// SoundDecoder::open_io, then load_data; the stream stays the caller's.
	void load_io(IO::Seekable& stream);

	ALenum get_format() const { return format; }
	unsigned get_frequency() const { return freq; }
	unsigned get_size() const { return size; }
	const char* get_data() const { return data.get(); }
};

} // namespace Vyn::AL
