// Transfers through a window of a shared parent stream.
#include "io/slice.h"

#include <algorithm>
#include <stdexcept>

namespace Vyn::IO {

Slice::Slice(Seekable& p, FileOffset s, FileOffset l):
	parent(p),
	start(s),
	length(l)
{
	FileOffset window_end;
	// Checking start+length for overflow here keeps the sums start+position and start+length in
	// seek and prepare_op in range.
	if(start<0 || length<0 || __builtin_add_overflow(start, length, &window_end))
		throw std::invalid_argument("Slice");

	Synchronize sync(parent);
	// Only the read and write bits are taken over; the parent's append, nonblocking and
	// inheritance bits do not apply to the window.
	mode = parent.get_mode()&MODE_READ_WRITE;
	// Any flush the parent announces, which File and Memory do on every seek, marks this slice;
	// its next operation then reseeks the parent. parent_moved starts true, so the first operation
	// places the parent at start.
	parent.signal_flush_needed.connect(sigc::mem_fun(*this, &Slice::set_parent_moved));
}

void Slice::set_block(bool)
{
	throw std::logic_error("Slice::set_block");
}

void Slice::set_inherit(bool)
{
	throw std::logic_error("Slice::set_inherit");
}

const Handle& Slice::get_handle(Mode)
{
	throw std::logic_error("Slice::get_handle");
}

unsigned Slice::prepare_op(unsigned size, Mode op)
{
	check_access(op);
	if(parent_moved)
	{
		// The parent goes to the absolute offset start+position; any other result, for example
		// from a parent too short for the window, throws rather than transferring at the wrong
		// place.
		FileOffset restored = parent.seek(start+position, FROM_BEGIN);
		if(restored-start!=position)
			throw std::runtime_error("failed to restore position");
		parent_moved = false;
	}
	// The rest of the window caps the count: length 100, position 95 and a request of 10 give 5.
	return std::min<FileOffset>(size, length-position);
}

unsigned Slice::write(const char* data, unsigned size)
{
	Synchronize sync(parent);
	unsigned count = prepare_op(size, MODE_WRITE);
	if(count==0)
		return 0;
	unsigned written = parent.write(data, count);
	position += written;
	return written;
}

unsigned Slice::put(char byte)
{
	Synchronize sync(parent);
	if(prepare_op(1, MODE_WRITE)==0)
		return 0;
	unsigned written = parent.put(byte);
	position += written;
	return written;
}

unsigned Slice::read(char* data, unsigned size)
{
	Synchronize sync(parent);
	unsigned count = prepare_op(size, MODE_READ);
	// A zero-size request returns before the window-end test, so it never sets end of file.
	if(size==0)
		return 0;
	if(count==0)
	{
		set_eof();
		return 0;
	}
	unsigned got = parent.read(data, count);
	// A short parent read without end of file, for example no data yet, leaves this slice's flag
	// alone.
	if(got==0 && parent.eof())
		set_eof();
	position += got;
	return got;
}

int Slice::get()
{
	Synchronize sync(parent);
	if(prepare_op(1, MODE_READ)==0)
	{
		set_eof();
		return -1;
	}
	int byte = parent.get();
	if(byte==-1)
	{
		if(parent.eof())
			set_eof();
		return -1;
	}
	++position;
	return byte;
}

FileOffset Slice::seek(FileOffset offset, SeekType type)
{
	Synchronize sync(parent);

	FileOffset base;
	if(type==FROM_BEGIN)
		base = start;
	else if(type==FROM_CURRENT)
		base = start+position;
	else if(type==FROM_END)
		base = start+length;
	else
		throw std::invalid_argument("Slice::seek");

	FileOffset target;
	if(__builtin_add_overflow(base, offset, &target))
		throw bad_seek(offset, type);
	if(target<start || target>start+length)
		throw bad_seek(target, type);

	// Emitted for layers stacked on this slice, before the parent moves.
	signal_flush_needed.emit();
	position = parent.seek(target, FROM_BEGIN)-start;
	// parent.seek emitted the parent's flush signal, which marked this slice as moved; clearing it
	// avoids reseeking a parent just placed. With start 100, seek(20, FROM_BEGIN) moves the parent
	// to 120 and returns 20.
	parent_moved = false;
	eof_flag = false;
	return position;
}

} // namespace Vyn::IO
