// The failure of a mode request.
#include "graphics/video_mode.h"

#include "strings/format.h"

namespace Vyn::Graphics {

unsupported_video_mode::unsupported_video_mode(const VideoMode& mode):
	std::runtime_error(format("%dx%d", mode.width, mode.height))
{ }

} // namespace Vyn::Graphics
