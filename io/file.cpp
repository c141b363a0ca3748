// Opening, transferring and seeking a file through the system layer.
#include "io/file.h"

#include <cerrno>
#include <stdexcept>
#include "core/system_error.h"
#include "platform/file_handle.h"
#include "strings/format.h"

namespace Vyn::IO {

namespace {

// Rejects a mode with neither read nor write access, create bits above the three defined ones, and
// EXCLUSIVE unless it comes with CREATE and without TRUNCATE; for example CREATE|EXCLUSIVE (5)
// passes, while EXCLUSIVE alone (4) or CREATE|TRUNCATE|EXCLUSIVE (7) throws.
void check_open_flags(Mode mode, CreateMode create)
{
	if(!(mode&MODE_READ_WRITE))
		throw std::invalid_argument("File::File mode");
	if(create>7 || ((create&EXCLUSIVE) && (!(create&CREATE) || (create&TRUNCATE))))
		throw std::invalid_argument("File::File create");
}

Platform::OpenOptions open_options(Mode mode, CreateMode create)
{
	Platform::OpenOptions options;
	options.read = mode&MODE_READ;
	options.write = mode&MODE_WRITE;
	options.create = create&CREATE;
	options.truncate = create&TRUNCATE;
	options.exclusive = create&EXCLUSIVE;
	options.inherit = mode&MODE_INHERIT;
	return options;
}

// A missing file counts as file_not_found only when its parent directory exists; a missing
// directory falls through to the generic system_error with the platform's error number.
[[noreturn]] void throw_open_error(const std::string& name, int error)
{
	if(error==ENOENT && Platform::parent_directory_exists(name))
		throw file_not_found(name);
	if(error==EEXIST)
		throw file_already_exists(name);
	throw system_error(format("CreateFile(%s)", name), error);
}

} // namespace

File::File(const std::string& name, Mode m, CreateMode create)
{
	check_open_flags(m, create);
	mode = m;
	Platform::OpenResult opened = Platform::open_file(name, open_options(m, create));
	if(opened.error)
		throw_open_error(name, opened.error);
	*handle = opened.descriptor;
}

File::~File()
{
	// Layers connected to this signal push out what they hold while the descriptor is still open;
	// the close comes after.
	signal_flush_needed.emit();
	sys_close(handle);
}

void File::set_block(bool blocking)
{
	mode = (blocking ? mode&~MODE_NONBLOCK : mode|MODE_NONBLOCK);
	sys_set_blocking(handle, blocking);
}

void File::set_inherit(bool inherit)
{
	mode = (inherit ? mode|MODE_INHERIT : mode&~MODE_INHERIT);
	sys_set_inherit(handle, inherit);
}

unsigned File::write(const char* data, unsigned size)
{
	check_access(MODE_WRITE);
	if(size==0)
		return 0;
	// The seek emits signal_flush_needed, so connected layers flush before each appended write.
	if(mode&MODE_APPEND)
		seek(0, FROM_END);
	return sys_write(handle, data, size);
}

unsigned File::read(char* data, unsigned size)
{
	check_access(MODE_READ);
	if(size==0)
		return 0;
	unsigned count = sys_read(handle, data, size);
	// A zero-byte result for a non-empty request is taken as end of file.
	if(count==0)
		set_eof();
	return count;
}

const Handle& File::get_handle(Mode requested)
{
	check_access(requested);
	return handle;
}

FileOffset File::seek(FileOffset offset, SeekType type)
{
	// Listeners write out data buffered for the old position before the descriptor moves.
	signal_flush_needed.emit();
	FileOffset position = sys_seek(handle, offset, type);
	// The flag is cleared even when the target is the end; the next empty read sets it again.
	eof_flag = false;
	return position;
}

FileOffset File::tell() const
{
	// Seeking zero bytes from the current position reads it without emitting the flush signal or
	// touching the flag.
	return sys_seek(handle, 0, FROM_CURRENT);
}

} // namespace Vyn::IO
