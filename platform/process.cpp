// POSIX implementation of the process-wide start-up settings.
#include "platform/process.h"

#include <csignal>

namespace Vyn::Platform {

void ignore_broken_pipe()
{
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace Vyn::Platform
