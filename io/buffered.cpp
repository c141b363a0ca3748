// Read-ahead and write collection over a lower stream.
#include "io/buffered.h"

#include <cstring>
#include <stdexcept>

namespace Vyn::IO {

Buffered::Buffered(Base& lower, unsigned size):
	below(lower),
	buf_size(size),
	buf(new char[size]),
	begin(buf),
	end(buf)
{
	mode = below.get_mode();
	// The connection makes any flush request of the lower stream drop or write out this buffer;
	// trackable ends it when the layer is destroyed.
	below.signal_flush_needed.connect(sigc::mem_fun(*this, &Buffered::flush));
}

Buffered::~Buffered()
{
	try
	{
		if(cur_op==MODE_WRITE)
			flush();
	}
	catch(...)
	{ }
	delete[] buf;
}

void Buffered::set_block(bool)
{
	throw std::logic_error("Buffered::set_block");
}

void Buffered::set_inherit(bool)
{
	throw std::logic_error("Buffered::set_inherit");
}

const Handle& Buffered::get_handle(Mode)
{
	throw std::logic_error("Buffered::get_handle");
}

void Buffered::flush()
{
	if(cur_op==MODE_WRITE && end>begin)
	{
		unsigned size = end-begin;
		// Reset first: the lower write may emit signal_flush_needed again.
		begin = end = buf;
		if(below.write(buf, size)<size)
			throw std::runtime_error("Couldn't flush all data");
	}
	else if(cur_op==MODE_READ)
	{
		begin = end = buf;
		// The lower stream moves or was switched over; its end no longer holds here.
		eof_flag = false;
	}
}

// Switching between reading and writing first flushes, so read-ahead bytes are dropped before a
// write and collected writes go out before a read.
void Buffered::set_op(Mode op)
{
	if(op!=cur_op)
	{
		flush();
		cur_op = op;
	}
}

unsigned Buffered::write(const char* data, unsigned size)
{
	set_op(MODE_WRITE);

	// Bytes go in only while strictly less than the free space; a write that would fill the buffer
	// flushes first. With 8192 bytes and 100 held, 8092 bytes flush the 100 and then fill a fresh
	// buffer.
	if(size<buf_size-get_current_size())
	{
		std::memcpy(end, data, size);
		end += size;
		return size;
	}

	flush();
	// A write of at least the buffer size bypasses it after the flush and goes straight below.
	if(size<buf_size)
	{
		std::memcpy(buf, data, size);
		end = buf+size;
		return size;
	}
	return below.write(data, size);
}

unsigned Buffered::put(char byte)
{
	set_op(MODE_WRITE);
	if(end<buf+buf_size)
	{
		*end++ = byte;
		return 1;
	}
	return write(&byte, 1);
}

unsigned Buffered::read(char* data, unsigned size)
{
	set_op(MODE_READ);

	unsigned held = get_current_size();
	unsigned delivered;
	if(held>=size)
	{
		std::memcpy(data, begin, size);
		begin += size;
		delivered = size;
	}
	else
	{
		std::memcpy(data, begin, held);
		begin = end = buf;
		unsigned rest = size-held;
		// With 3 bytes held and 10 asked, the 3 are copied, one full buffer is loaded and up to 7
		// of it taken; requests past the buffer size read directly into data.
		if(rest<buf_size)
		{
			unsigned loaded = below.read(buf, buf_size);
			unsigned taken = std::min(rest, loaded);
			std::memcpy(data+held, buf, taken);
			begin = buf+taken;
			end = buf+loaded;
			delivered = held+taken;
		}
		else
			delivered = held+below.read(data+held, rest);
	}

	// The end is reported only when the lower stream has ended and no read-ahead byte is left.
	eof_flag = (below.eof() && begin==end);
	return delivered;
}

int Buffered::read_one()
{
	char byte;
	if(read(&byte, 1)==0)
		return -1;
	return static_cast<unsigned char>(byte);
}

int Buffered::get_unbuffered()
{
	// Collected writes are flushed before the first read, which then goes through read.
	if(cur_op==MODE_WRITE && end>begin)
	{
		flush();
		cur_op = MODE_READ;
		return read_one();
	}

	cur_op = MODE_READ;
	if(begin<end)
		return static_cast<unsigned char>(*begin++);
	return read_one();
}

bool Buffered::getline(std::string& line)
{
	if(cur_op==MODE_WRITE && end>begin)
	{
		flush();
		cur_op = MODE_READ;
		return Base::getline(line);
	}

	cur_op = MODE_READ;
	// A newline among the held bytes gives the line without calls below; otherwise Base::getline
	// gathers it byte by byte through get.
	if(char* newline = static_cast<char*>(std::memchr(begin, '\n', end-begin)))
	{
		line.assign(begin, newline);
		begin = newline+1;
		return true;
	}
	return Base::getline(line);
}

} // namespace Vyn::IO
