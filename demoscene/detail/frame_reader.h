// Reading a window's frame back for recording.
#pragma once

namespace Vyn::DemoScene::Detail {

struct FrameSize
{
	unsigned width = 0;
	unsigned height = 0;
};

/* Reads the bottom-left corner of the current read buffer as RGB, bottom row
first, into frame: rows of frame.width pixels, 3 bytes each, unpadded. Only
the part inside both sizes is read, so a larger window is cropped; the rest
of the frame is black. The pack alignment and row length are restored. */
void read_frame(char* pixels, const FrameSize& frame, const FrameSize& window);

} // namespace Vyn::DemoScene::Detail
