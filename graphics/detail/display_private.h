// The native part of a display.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/display.h"
#include "platform/display_server.h"

namespace Vyn::Graphics {

struct Display::Private
{
	std::unique_ptr<Platform::DisplayServer> server;
	// The name that mode changes address, by monitor index.
	std::vector<std::string> device_names;
	std::map<Platform::WindowHandle, Window*> windows;
};

} // namespace Vyn::Graphics
