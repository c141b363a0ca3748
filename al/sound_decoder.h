// The abstract decoder of a sound stream into interleaved PCM of one OpenAL format.
#pragma once

#include <memory>
#include <string>
#include <AL/al.h>

#include "core/non_copyable.h"
#include "io/seekable.h"

namespace Vyn::AL {

/* A decoder reads its stream from the start and moves forward with each
read. It borrows the stream, unless it was made by open_file, in which case
it owns and deletes it. */
class SoundDecoder: private NonCopyable
{
private:
	std::unique_ptr<IO::Seekable> owned_stream;

protected:
	unsigned freq = 0;
	// Total bytes of PCM when the decoder knows it, else 0.
	unsigned size = 0;
	ALenum format = AL_FORMAT_MONO8;
	bool eof_flag = false;

	SoundDecoder() = default;

public:
	virtual ~SoundDecoder();

	/* Chooses the decoder by the stream's first bytes, read from position 0
	whatever the position on entry. The caller owns the decoder and keeps the
	stream alive for the decoder's lifetime. Throws unsupported_sound with the
	first bytes in hexadecimal, or what the decoder's constructor throws. */
	static SoundDecoder* open_io(IO::Seekable& stream);
	// As open_io over the file, which the decoder then owns; throws also what
	// opening the file throws. Nothing stays open on failure.
	static SoundDecoder* open_file(const std::string& file_name);

	virtual void rewind();
	// To a byte offset in the decoded PCM (a whole number of sample frames).
	virtual void seek(unsigned position) = 0;
	// At most length bytes of PCM; 0 when the decoder has nothing more.
	virtual unsigned read(char* buffer, unsigned length) = 0;

	unsigned get_frequency() const { return freq; }
	unsigned get_size() const { return size; }
	ALenum get_format() const { return format; }
	// Set by the read that found the end; seeking does not clear it.
	bool eof() const { return eof_flag; }
};

} // namespace Vyn::AL
