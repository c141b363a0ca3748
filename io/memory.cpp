// Transfers in place over the caller's memory block.
#include "io/memory.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Vyn::IO {

Memory::Memory(char* data, std::size_t size, Mode m)
{
	init(data, data+size, m);
}

Memory::Memory(char* data_begin, char* data_end, Mode m)
{
	init(data_begin, data_end, m);
}

// Const blocks are opened with MODE_READ alone; no other mode can be given for them.
Memory::Memory(const char* data, std::size_t size)
{
	init(const_cast<char*>(data), const_cast<char*>(data+size), MODE_READ);
}

Memory::Memory(const char* data_begin, const char* data_end)
{
	init(const_cast<char*>(data_begin), const_cast<char*>(data_end), MODE_READ);
}

void Memory::init(char* data_begin, char* data_end, Mode m)
{
	begin = data_begin;
	end = data_end;
	pos = begin;
	mode = m;
}

// No descriptor stands behind a memory block, so blocking, inheritance and handle requests all
// throw std::logic_error.
void Memory::set_block(bool)
{
	throw std::logic_error("Memory::set_block");
}

void Memory::set_inherit(bool)
{
	throw std::logic_error("Memory::set_inherit");
}

const Handle& Memory::get_handle(Mode)
{
	throw std::logic_error("Memory::get_handle");
}

unsigned Memory::write(const char* data, unsigned size)
{
	check_access(MODE_WRITE);
	// Writes stop at the end of the block: with 3 bytes left, a write of 10 copies 3 and returns
	// 3; at the end it returns 0 and leaves the end-of-file flag unset.
	unsigned count = std::min<std::size_t>(size, end-pos);
	std::copy(data, data+count, pos);
	pos += count;
	return count;
}

unsigned Memory::read(char* data, unsigned size)
{
	check_access(MODE_READ);
	// Only a read that starts at the end sets the flag; a short read that merely reaches the end
	// does not.
	if(pos==end)
	{
		set_eof();
		return 0;
	}
	unsigned count = std::min<std::size_t>(size, end-pos);
	std::copy(pos, pos+count, data);
	pos += count;
	return count;
}

unsigned Memory::put(char byte)
{
	check_access(MODE_WRITE);
	if(pos==end)
		return 0;
	*pos++ = byte;
	return 1;
}

int Memory::get()
{
	check_access(MODE_READ);
	if(pos==end)
	{
		set_eof();
		return -1;
	}
	// Going through unsigned char makes bytes 128 to 255 come back positive, so -1 stays distinct
	// as the end marker.
	return static_cast<unsigned char>(*pos++);
}

bool Memory::getline(std::string& line)
{
	check_access(MODE_READ);
	if(pos==end)
	{
		set_eof();
		return false;
	}
	// The newline is dropped; a last line without one is returned whole and leaves the position at
	// the end. For "ab\ncd" the calls give "ab", "cd", then false.
	char* newline = std::find(pos, end, '\n');
	line.assign(pos, newline);
	pos = (newline==end ? end : newline+1);
	return true;
}

FileOffset Memory::seek(FileOffset offset, SeekType type)
{
	FileOffset base;
	if(type==FROM_BEGIN)
		base = 0;
	else if(type==FROM_CURRENT)
		base = pos-begin;
	else if(type==FROM_END)
		base = end-begin;
	else
		throw std::invalid_argument("Memory::seek");

	FileOffset target;
	// Overflow and targets outside 0 to the block size throw before anything moves; exactly the
	// end is allowed. With size 10 and position 4, seek(-5, FROM_CURRENT) gives -1 and throws.
	if(__builtin_add_overflow(base, offset, &target) || target<0 || target>end-begin)
		throw bad_seek(offset, type);

	// Slices sharing this block learn that it moved.
	signal_flush_needed.emit();
	pos = begin+target;
	eof_flag = false;
	return target;
}

FileOffset Memory::tell() const
{
	return pos-begin;
}

} // namespace Vyn::IO
