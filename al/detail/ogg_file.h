// The vorbisfile state of an Ogg decoder and the callbacks that read its stream.
#pragma once

#include <exception>
#include <vorbis/vorbisfile.h>

#include "core/non_copyable.h"
#include "io/seekable.h"

namespace Vyn::AL::Detail {

/* The datasource that vorbisfile hands back to the callbacks. An exception of
the stream never unwinds through vorbisfile: the callback keeps it and
reports a failure, and the decoder rethrows it once vorbisfile has returned. */
struct OggFile: private NonCopyable
{
	OggVorbis_File file { };
	IO::Seekable& stream;
	std::exception_ptr stream_error;

	explicit OggFile(IO::Seekable& s): stream(s) { }
	// ov_clear while vorbisfile holds the datasource (a failed open has let go).
	~OggFile();

	// Rethrows, once, what a callback caught during the last vorbisfile call.
	void rethrow_stream_error();
};

// Reads size*count bytes; returns whole elements, 0 with errno set on failure.
std::size_t ogg_read(void* data, std::size_t size, std::size_t count, void* source);
// SEEK_SET, SEEK_CUR, SEEK_END; the new position, or -1.
int ogg_seek(void* source, ogg_int64_t offset, int origin);
long ogg_tell(void* source);

// The callbacks above, without a close function: the stream stays the caller's.
extern const ov_callbacks ogg_callbacks;

} // namespace Vyn::AL::Detail
