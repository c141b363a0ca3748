// Waiting, bounded in time, for a window to be mapped.
#pragma once

#include <chrono>

#include <X11/Xlib.h>

namespace Vyn::Platform {

// No window manager may be running to map a window: this long at most.
constexpr std::chrono::milliseconds map_timeout(2000);

// Takes the window's MapNotify from the queue once it comes (the window must
// select StructureNotifyMask); false when the time ran out first.
bool wait_until_mapped(::Display* display, ::Window window);

} // namespace Vyn::Platform
