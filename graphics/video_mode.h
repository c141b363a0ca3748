// Video modes of the display's monitors.
#pragma once

#include <stdexcept>

namespace Vyn::Graphics {

struct Monitor;

// A listed mode, or a request for one.
struct VideoMode
{
	// Position in the display's mode list; 0 in a request.
	unsigned index = 0;
	// Null in a request for any monitor.
	const Monitor* monitor = nullptr;
	unsigned width = 0;
	unsigned height = 0;
	// Refresh rate in Hz; 0 means unspecified.
	float rate = 0;
	// 0 unspecified, 1 normal, 2 and 3 the two quarter turns.
	int rotation = 0;

	VideoMode() = default;
	VideoMode(unsigned w, unsigned h): width(w), height(h) { }
};

// No listed mode fits a request, or the system refused it; the message is
// the requested size ("800x600").
class unsupported_video_mode: public std::runtime_error
{
public:
	explicit unsupported_video_mode(const VideoMode& mode);
};

} // namespace Vyn::Graphics
