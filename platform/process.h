// Process-wide settings made at start-up.
#pragma once

namespace Vyn::Platform {

// Writing to a closed pipe then fails with EPIPE instead of ending the process.
void ignore_broken_pipe();

} // namespace Vyn::Platform
