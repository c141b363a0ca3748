// The streams over the process's standard input, output and error.
#pragma once

#include "io/event_object.h"

namespace Vyn::IO {

// Holds its own copy of the standard descriptor, so redirecting the process's
// standard stream leaves the console writing where it did.
class Console: public EventObject
{
public:
	enum Stream : int
	{
		CONSOLE_INPUT = 0,
		CONSOLE_OUTPUT = 1,
		CONSOLE_ERROR = 2
	};

private:
	Stream stream;
	Handle handle;

	explicit Console(Stream stream);

public:
	~Console() override;

	// 0 input, 1 output, 2 error; anything else throws std::invalid_argument
	// "Console::instance".
	static Console& instance(unsigned index);

	void set_block(bool blocking) override;
	void set_inherit(bool inherit) override;

	unsigned write(const char* data, unsigned size) override;
	unsigned read(char* data, unsigned size) override;
	const Handle& get_handle(Mode requested) override;
	const Handle& get_event_handle() override { return handle; }

	// Terminal echo on the input console; failures are ignored.
	void set_local_echo(bool echo);
	// Line input on the input console; throws system_error "GetConsoleMode"
	// or "SetConsoleMode", for example when the input is not a terminal.
	void set_line_buffer(bool line_input);
	// Window size of the output or error console; throws system_error
	// "GetConsoleScreenBufferInfo".
	void get_size(unsigned& rows, unsigned& columns);
	// Makes the stream's handle (asked for with this console's mode) the
	// process's standard stream of this console.
	void redirect(Base& target);
};

extern Console& console_input;
extern Console& console_output;
extern Console& console_error;

} // namespace Vyn::IO
