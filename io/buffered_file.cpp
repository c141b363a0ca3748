// Buffered transfers over a file, tracking the caller's position.
#include "io/buffered_file.h"

#include <cerrno>
#include <stdexcept>
#include "core/system_error.h"

namespace Vyn::IO {

BufferedFile::BufferedFile(const std::string& name, Mode m, CreateMode create):
	file(name, m, create),
	buffer(file, 8192)
{
	mode = m;
	// The buffer layer does not pass the file's end on, so it is forwarded here to this stream's
	// own flag and signal.
	file.signal_eof_reached.connect(sigc::mem_fun(*this, &BufferedFile::set_eof));
}

void BufferedFile::set_block(bool blocking)
{
	file.set_block(blocking);
}

void BufferedFile::set_inherit(bool)
{
	throw std::logic_error("BufferedFile::set_inherit");
}

const Handle& BufferedFile::get_handle(Mode)
{
	throw std::logic_error("BufferedFile::get_handle");
}

unsigned BufferedFile::write(const char* data, unsigned size)
{
	check_access(MODE_WRITE);
	unsigned count = buffer.write(data, size);
	position += count;
	return count;
}

unsigned BufferedFile::read(char* data, unsigned size)
{
	check_access(MODE_READ);
	unsigned count = buffer.read(data, size);
	position += count;
	return count;
}

unsigned BufferedFile::put(char byte)
{
	check_access(MODE_WRITE);
	unsigned count = buffer.put(byte);
	position += count;
	return count;
}

bool BufferedFile::getline(std::string& line)
{
	check_access(MODE_READ);
	if(!buffer.getline(line))
		return false;
	// A line that ends the data without a newline leaves the buffer at its end.
	position += line.size()+(buffer.eof() ? 0 : 1);
	return true;
}

FileOffset BufferedFile::seek(FileOffset offset, SeekType type)
{
	if(type==FROM_CURRENT)
	{
		// The file's pointer runs ahead of this stream by what the buffer read ahead, so a
		// relative seek becomes absolute from position; an overflowing sum throws with EINVAL.
		if(__builtin_add_overflow(offset, position, &offset))
			throw system_error("SetFilePointer", EINVAL);
		type = FROM_BEGIN;
	}
	// Layers stacked on this stream are told before it moves.
	signal_flush_needed.emit();
	position = file.seek(offset, type);
	eof_flag = false;
	return position;
}

} // namespace Vyn::IO
