// Compression and decompression through zlib in blocks of 1024 bytes.
#include "io/zlib_compressed.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace Vyn::IO {

zlib_error::zlib_error(const std::string& operation, int code):
	std::runtime_error(operation+": "+zError(code)),
	error_code(code)
{ }

ZlibCompressed::ZlibCompressed(Base& lower, Mode requested, int level):
	below(lower)
{
	// A read-write request on a write-only lower stream yields MODE_WRITE; on a read-write lower
	// stream it stays MODE_READ_WRITE and throws, since one layer serves one direction.
	mode = requested&below.get_mode()&MODE_READ_WRITE;
	if(mode!=MODE_READ && mode!=MODE_WRITE)
		throw invalid_access(requested);
	init(level);
}

ZlibCompressed::ZlibCompressed(Base& lower, int level):
	below(lower)
{
	mode = below.get_mode()&MODE_READ_WRITE;
	if(mode!=MODE_READ && mode!=MODE_WRITE)
		throw invalid_access(mode);
	init(level);
}

void ZlibCompressed::init(int level)
{
	// Value-initialising the z_stream leaves zalloc, zfree and opaque null, so zlib uses its
	// default allocator.
	stream = std::make_unique<z_stream>();
	if(mode==MODE_WRITE)
	{
		int ret = deflateInit(stream.get(), level);
		if(ret!=Z_OK)
			throw zlib_error("deflateInit", ret);
	}
	else
	{
		int ret = inflateInit(stream.get());
		if(ret!=Z_OK)
			throw zlib_error("inflateInit", ret);
	}

	// next_out and avail_out track the free tail of out_buffer, so its filled front is always
	// out_buffer up to next_out.
	in_buffer = std::make_unique<unsigned char[]>(buffer_size);
	out_buffer = std::make_unique<unsigned char[]>(buffer_size);
	stream->next_in = in_buffer.get();
	stream->avail_in = 0;
	stream->next_out = out_buffer.get();
	stream->avail_out = buffer_size;

	// Whatever the lower stream announces through signal_flush_needed, such as a seek of a File or
	// Memory, first pushes pending compressed output into it; being trackable, the layer is
	// disconnected when destroyed.
	below.signal_flush_needed.connect(sigc::mem_fun(*this, &ZlibCompressed::flush));
}

ZlibCompressed::~ZlibCompressed()
{
	if(mode==MODE_WRITE)
	{
		// Nothing can be reported from here: a failing compressor or lower
		// stream ends the data where it is.
		try
		{
			finish();
		}
		catch(...)
		{ }
		deflateEnd(stream.get());
	}
	else
		inflateEnd(stream.get());
}

void ZlibCompressed::set_block(bool)
{
	throw std::logic_error("ZlibCompressed::set_block");
}

void ZlibCompressed::set_inherit(bool)
{
	throw std::logic_error("ZlibCompressed::set_inherit");
}

const Handle& ZlibCompressed::get_handle(Mode)
{
	throw std::logic_error("ZlibCompressed::get_handle");
}

unsigned ZlibCompressed::held_output() const
{
	return stream->next_out-out_buffer.get();
}

unsigned ZlibCompressed::write_output()
{
	unsigned held = held_output();
	// The lower write's count is capped at what was held, and the unwritten rest moves to the
	// front: 600 held and 400 written leave 200 at the front and 824 free.
	unsigned written = std::min(below.write(reinterpret_cast<char*>(out_buffer.get()), held), held);
	std::memmove(out_buffer.get(), out_buffer.get()+written, held-written);
	stream->next_out -= written;
	stream->avail_out += written;
	return written;
}

bool ZlibCompressed::compress_data(int flush_mode)
{
	bool result = false;
	bool deflated = false;
	// deflate runs only with free output room and either a flush request or pending input. The
	// result stays true while more may remain: after a deflate short of the stream end, or when
	// only held output was written. Z_STREAM_END under Z_FINISH yields false.
	if((flush_mode!=Z_NO_FLUSH || stream->avail_in>0) && stream->avail_out>0)
	{
		int ret = deflate(stream.get(), flush_mode);
		deflated = true;
		if(flush_mode==Z_FINISH && ret==Z_STREAM_END)
			result = false;
		else if(ret!=Z_OK)
			throw zlib_error("deflate", ret);
		else
			result = true;
	}
	if(held_output()>0 && write_output()>0 && !deflated)
		result = true;
	return result;
}

void ZlibCompressed::finish()
{
	// The first loop drives Z_FINISH until compress_data reports nothing more; the second drains
	// held output until it is empty or the lower stream takes nothing.
	while(compress_data(Z_FINISH)) { }
	while(held_output()>0 && write_output()>0) { }
}

void ZlibCompressed::flush()
{
	if(mode!=MODE_WRITE)
		return;

	// A full output buffer may mean that zlib holds more of the flushed block.
	bool pending = true;
	while(pending || held_output()>0)
	{
		if(pending && stream->avail_out>0)
		{
			int ret = deflate(stream.get(), Z_SYNC_FLUSH);
			// Z_BUF_ERROR: nothing new since the last flush.
			if(ret!=Z_OK && ret!=Z_BUF_ERROR)
				throw zlib_error("deflate", ret);
			// A filled output buffer may mean zlib still holds part of the flushed block, so
			// another deflate follows once output drains.
			pending = (stream->avail_out==0);
		}
		// A lower stream that accepts nothing ends the flush with the output still held here.
		if(held_output()>0 && write_output()==0)
			return;
	}
}

unsigned ZlibCompressed::take_input(const char* data, unsigned size)
{
	// Unconsumed input runs from next_in; it is compacted to the front only when the tail is too
	// small. With next_in at 1000 and 20 pending, 4 bytes of room become 1004 after moving.
	unsigned char* pending_end = stream->next_in+stream->avail_in;
	unsigned room = in_buffer.get()+buffer_size-pending_end;
	if(stream->next_in!=in_buffer.get() && room<size)
	{
		std::memmove(in_buffer.get(), stream->next_in, stream->avail_in);
		stream->next_in = in_buffer.get();
		pending_end = stream->next_in+stream->avail_in;
		room = buffer_size-stream->avail_in;
	}
	unsigned taken = std::min(room, size);
	std::memcpy(pending_end, data, taken);
	stream->avail_in += taken;
	return taken;
}

unsigned ZlibCompressed::write(const char* data, unsigned size)
{
	check_access(MODE_WRITE);
	if(size==0)
		return 0;

	unsigned taken = 0;
	while(taken<size)
	{
		taken += take_input(data+taken, size-taken);
		while(stream->avail_in>0)
		{
			if(stream->avail_out>0)
			{
				int ret = deflate(stream.get(), Z_NO_FLUSH);
				if(ret!=Z_OK)
					throw zlib_error("deflate", ret);
			}
			// When output is full and the lower stream takes none, the count returned includes
			// bytes still waiting in the input buffer; they are kept and compressed by later
			// calls.
			if(held_output()>0 && write_output()==0 && stream->avail_out==0)
				return taken;
		}
	}
	return size;
}

unsigned ZlibCompressed::deliver(char* data, unsigned size)
{
	unsigned held = held_output();
	unsigned count = std::min(size, held);
	std::memcpy(data, out_buffer.get(), count);
	// Delivered bytes come from the front, and the rest shifts down so the filled part keeps
	// starting at out_buffer.
	std::memmove(out_buffer.get(), out_buffer.get()+count, held-count);
	stream->next_out -= count;
	stream->avail_out += count;
	return count;
}

// True when the call produced output.
bool ZlibCompressed::inflate_pending()
{
	// Comparing avail_out before and after tells whether this call produced output, since zlib may
	// consume input, such as a header, without producing any.
	unsigned before = stream->avail_out;
	int ret = inflate(stream.get(), Z_NO_FLUSH);
	if(ret==Z_STREAM_END)
		stream_end = true;
	else if(ret!=Z_OK)
		throw zlib_error("inflate", ret);
	return stream->avail_out<before;
}

// False when no input came: the data ended or the lower stream has none yet.
bool ZlibCompressed::refill()
{
	if(stream_end)
		return false;
	// The lower read overwrites the input buffer from its start and resets next_in to it.
	unsigned count = below.read(reinterpret_cast<char*>(in_buffer.get()), buffer_size);
	stream->next_in = in_buffer.get();
	stream->avail_in = count;
	// Data that ends inside the compressed stream is damaged, not short.
	if(count==0 && below.eof())
		throw zlib_error("inflate", Z_BUF_ERROR);
	return count>0;
}

unsigned ZlibCompressed::read(char* data, unsigned size)
{
	check_access(MODE_READ);
	if(size==0)
		return 0;

	unsigned delivered = 0;
	while(delivered<size)
	{
		// Held output is handed out first, then pending input inflated, and only then is more read
		// from below; a failed refill ends the loop with what was gathered.
		if(held_output()>0)
			delivered += deliver(data+delivered, size-delivered);
		else if(stream->avail_in>0 && !stream_end && inflate_pending())
			continue;
		else if(!refill())
			break;
	}

	// End of file is set only when nothing was delivered and the compressed stream has ended, so
	// the last bytes come back before the flag.
	if(delivered==0 && stream_end)
		set_eof();
	return delivered;
}

} // namespace Vyn::IO
