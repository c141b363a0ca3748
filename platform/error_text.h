// The system's error codes and their texts.
#pragma once

#include <string>

namespace Vyn::Platform {

// The calling thread's last error code (errno).
int last_error();

// The system's message for an error code, without a trailing line break;
// empty when the system has no message of its own for the code.
std::string error_text(int code);

} // namespace Vyn::Platform
