// The display's monitors and the modes they run in.
#pragma once

#include <string>
#include <vector>

#include "graphics/video_mode.h"

namespace Vyn::Graphics {

struct MonitorSettings
{
	// Null when no listed mode matched.
	const VideoMode* mode = nullptr;
	int rotation = 1;
};

struct Monitor
{
	// Position in the display's monitor list.
	unsigned index = 0;
	std::string name;
	// The monitor's modes in enumeration order.
	std::vector<const VideoMode*> video_modes;
	// The mode in force when the display was made.
	MonitorSettings desktop_settings;
	// The mode in force now.
	MonitorSettings current_settings;
};

} // namespace Vyn::Graphics
