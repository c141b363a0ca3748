// The exception for a failed operating-system call.
#pragma once

#include <stdexcept>
#include <string>

namespace Vyn {

// The system's text for an error code (-1: the calling thread's last error);
// a code without a text gives its number in lower-case hexadecimal.
std::string system_error_text(int code);

class system_error: public std::runtime_error
{
public:
	// "<operation>: <text of code>"; -1 means the calling thread's last error
	// and is kept as the code.
	system_error(const std::string& operation, int code);
	// "<operation>: <error text>", with the code 0x80000000.
	system_error(const std::string& operation, const std::string& error_text);

	int code() const { return error_code; }

private:
	int error_code;
};

} // namespace Vyn
