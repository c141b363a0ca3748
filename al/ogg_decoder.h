// The decoder of Ogg Vorbis streams into 16-bit PCM, over vorbisfile.
#pragma once

#include <memory>
#include <string>

#include "al/sound_decoder.h"

namespace Vyn::AL {

namespace Detail { struct OggFile; }

/* Mono or stereo, signed 16-bit little-endian. A chained stream is read
through all its links, which must all have the first one's channels and rate;
the size is that of all of them. */
class OggDecoder: public SoundDecoder
{
private:
	std::unique_ptr<Detail::OggFile> ogg;

public:
	/* Borrows the stream, which must outlive the decoder. Throws ogg_error
	"ov_open_callbacks: <text>", std::invalid_argument "create_format" for more
	than two channels, ogg_error "ov_info: Link <n> differs in channels or
	rate" for a chained stream whose link n (from 0) has another format, or
	what the stream throws. */
	explicit OggDecoder(IO::Seekable& stream);
	~OggDecoder() override;

	// To the sample frame at the byte position; the end flag stays as it is.
	void seek(unsigned position) override;
	/* One ov_read: often fewer bytes than asked. Throws ogg_error
	"ov_read: <text>" (the decoder stays usable), or what the stream throws. */
	unsigned read(char* buffer, unsigned length) override;

	// At least 4 bytes, starting "OggS".
	static bool detect(const std::string& prefix);
};

} // namespace Vyn::AL
