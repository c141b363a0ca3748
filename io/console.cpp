// The three standard stream consoles, made before main.
#include "io/console.h"

#include <stdexcept>
#include "core/system_error.h"
#include "platform/console_handle.h"
#include "platform/file_handle.h"

namespace Vyn::IO {

namespace {

int stream_to_sys(Console::Stream stream)
{
	// The cast to unsigned also rejects negative values; 0, 1 and 2 map to themselves.
	if(static_cast<unsigned>(stream)>2)
		throw std::invalid_argument("stream_to_sys");
	return stream;
}

} // namespace

Console::Console(Stream s):
	stream(s)
{
	// Input is read-only; output and error are write-only.
	mode = (stream==CONSOLE_INPUT ? MODE_READ : MODE_WRITE);
	*handle = Platform::duplicate_standard(stream_to_sys(stream)).descriptor;
	if(stream==CONSOLE_INPUT)
		set_events(EVENT_INPUT);
}

Console::~Console()
{
	sys_close(handle);
}

Console& Console::instance(unsigned index)
{
	// Function-local statics are made on first call, so the globals below and any other static
	// initializer calling instance get built consoles whatever the order of initialization.
	static Console in(CONSOLE_INPUT);
	static Console out(CONSOLE_OUTPUT);
	static Console err(CONSOLE_ERROR);

	switch(index)
	{
	case 0: return in;
	case 1: return out;
	case 2: return err;
	default: throw std::invalid_argument("Console::instance");
	}
}

void Console::set_block(bool blocking)
{
	// The mode bit is kept matching the handle's blocking state.
	mode = (blocking ? mode&~MODE_NONBLOCK : mode|MODE_NONBLOCK);
	sys_set_blocking(handle, blocking);
}

void Console::set_inherit(bool inherit)
{
	mode = (inherit ? mode|MODE_INHERIT : mode&~MODE_INHERIT);
	sys_set_inherit(handle, inherit);
}

unsigned Console::write(const char* data, unsigned size)
{
	check_access(MODE_WRITE);
	return sys_write(handle, data, size);
}

unsigned Console::read(char* data, unsigned size)
{
	check_access(MODE_READ);
	unsigned count = sys_read(handle, data, size);
	// A read of 0 bytes marks the end; set_eof signals it only the first time.
	if(count==0)
		set_eof();
	return count;
}

const Handle& Console::get_handle(Mode requested)
{
	check_access(requested);
	return handle;
}

void Console::set_local_echo(bool echo)
{
	check_access(MODE_READ);
	unsigned terminal_mode;
	// A nonzero result is an error; unlike set_line_buffer, this one returns quietly and leaves
	// echo as it is.
	if(Platform::get_terminal_mode(*handle, terminal_mode))
		return;
	terminal_mode = (echo ? terminal_mode|Platform::TERMINAL_ECHO : terminal_mode&~Platform::TERMINAL_ECHO);
	Platform::set_terminal_mode(*handle, terminal_mode);
}

void Console::set_line_buffer(bool line_input)
{
	check_access(MODE_READ);
	unsigned terminal_mode;
	if(int error = Platform::get_terminal_mode(*handle, terminal_mode))
		throw system_error("GetConsoleMode", error);
	terminal_mode = (line_input ? terminal_mode|Platform::TERMINAL_LINE_INPUT : terminal_mode&~Platform::TERMINAL_LINE_INPUT);
	if(int error = Platform::set_terminal_mode(*handle, terminal_mode))
		throw system_error("SetConsoleMode", error);
}

void Console::get_size(unsigned& rows, unsigned& columns)
{
	// Only output and error consoles pass this check.
	check_access(MODE_WRITE);
	if(int error = Platform::get_terminal_size(*handle, rows, columns))
		throw system_error("GetConsoleScreenBufferInfo", error);
}

void Console::redirect(Base& target)
{
	// The target's handle is asked for with this console's mode, so a target lacking that access
	// throws invalid_access before the standard stream is replaced.
	const Handle& target_handle = target.get_handle(mode);
	Platform::replace_standard(stream_to_sys(stream), *target_handle);
}

// Built during static initialization through instance.
Console& console_input = Console::instance(0);
Console& console_output = Console::instance(1);
Console& console_error = Console::instance(2);

} // namespace Vyn::IO
