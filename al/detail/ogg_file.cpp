// vorbisfile over the engine's seekable streams.
#include "al/detail/ogg_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <utility>

namespace Vyn::AL::Detail {

namespace {

OggFile& ogg_file(void* source)
{
	return *static_cast<OggFile*>(source);
}

} // namespace

OggFile::~OggFile()
{
	if(file.datasource)
		ov_clear(&file);
}

void OggFile::rethrow_stream_error()
{
	// std::exchange clears the kept error before rethrowing, so the next vorbisfile call starts
	// with no stale failure.
	if(stream_error)
		std::rethrow_exception(std::exchange(stream_error, nullptr));
}

std::size_t ogg_read(void* data, std::size_t size, std::size_t count, void* source)
{
	OggFile& ogg = ogg_file(source);
	// Once an error is kept, every later read fails without touching the stream. A zero size is
	// refused here because the result below is divided by it.
	if(!size || ogg.stream_error)
	{
		errno = EIO;
		return 0;
	}
	try
	{
		// The stream reads at most an unsigned count, so larger requests are clipped. Dividing by
		// size returns whole elements: 10 bytes read with size 4 give 2.
		std::size_t wanted = std::min<std::size_t>(size*count, std::numeric_limits<unsigned>::max());
		return ogg.stream.read(static_cast<char*>(data), wanted)/size;
	}
	catch(...)
	{
		ogg.stream_error = std::current_exception();
		// vorbisfile tells a failed read from the end of the data by errno.
		errno = EIO;
		return 0;
	}
}

int ogg_seek(void* source, ogg_int64_t offset, int origin)
{
	OggFile& ogg = ogg_file(source);
	if(ogg.stream_error)
		return -1;
	IO::SeekType type;
	switch(origin)
	{
	case SEEK_SET: type = IO::FROM_BEGIN; break;
	case SEEK_CUR: type = IO::FROM_CURRENT; break;
	case SEEK_END: type = IO::FROM_END; break;
	// Any origin other than the three fseek constants is refused with -1.
	default: return -1;
	}
	try
	{
		return static_cast<int>(ogg.stream.seek(offset, type));
	}
	catch(...)
	{
		ogg.stream_error = std::current_exception();
		return -1;
	}
}

long ogg_tell(void* source)
{
	OggFile& ogg = ogg_file(source);
	try
	{
		return ogg.stream.tell();
	}
	catch(...)
	{
		// Only the first error is kept: one already stored by a read or seek is not replaced.
		if(!ogg.stream_error)
			ogg.stream_error = std::current_exception();
		return -1;
	}
}

const ov_callbacks ogg_callbacks = { ogg_read, ogg_seek, nullptr, ogg_tell };

} // namespace Vyn::AL::Detail
