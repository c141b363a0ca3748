// Standard stream descriptors and terminal settings, each failure returned with its errno.
#pragma once

namespace Vyn::Platform {

struct DuplicateResult
{
	int descriptor;
	int error;
};

// Bits of a terminal mode, in the values the console code uses.
constexpr unsigned TERMINAL_LINE_INPUT = 2;
constexpr unsigned TERMINAL_ECHO = 4;

// A close-on-exec copy of standard descriptor 0, 1 or 2.
DuplicateResult duplicate_standard(int standard);

// Makes the descriptor the process's standard descriptor 0, 1 or 2.
int replace_standard(int standard, int descriptor);

// Reads the line-input and echo bits of a terminal (ENOTTY for anything else).
int get_terminal_mode(int descriptor, unsigned& mode);

// Sets the line-input and echo bits of a terminal as the mode says.
int set_terminal_mode(int descriptor, unsigned mode);

int get_terminal_size(int descriptor, unsigned& rows, unsigned& columns);

} // namespace Vyn::Platform
