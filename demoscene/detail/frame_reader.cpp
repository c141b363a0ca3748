// Frame read-back through glReadPixels.
#include "demoscene/detail/frame_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <GL/gl.h>

namespace Vyn::DemoScene::Detail {

void read_frame(char* pixels, const FrameSize& frame, const FrameSize& window)
{
	const unsigned width = std::min(frame.width, window.width);
	const unsigned height = std::min(frame.height, window.height);
	// The buffer is zeroed whenever the window is smaller in either direction, so the part not
	// read stays black: a 1280 × 720 frame in a 1024 × 768 window gets its right 256 columns
	// black.
	if(width<frame.width || height<frame.height)
		std::memset(pixels, 0, static_cast<std::size_t>(frame.width)*frame.height*3);
	if(!width || !height)
		return;

	GLint alignment = 4;
	GLint row_length = 0;
	glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
	glGetIntegerv(GL_PACK_ROW_LENGTH, &row_length);
	// Alignment 1 with row length frame.width packs rows at exactly frame.width × 3 bytes, so a
	// read of fewer columns still starts each row at the right offset.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(frame.width));
	glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGB, GL_UNSIGNED_BYTE, pixels);
	// Puts back the values read before the read.
	glPixelStorei(GL_PACK_ROW_LENGTH, row_length);
	glPixelStorei(GL_PACK_ALIGNMENT, alignment);
}

} // namespace Vyn::DemoScene::Detail
