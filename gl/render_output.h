// One-byte codes of what a render target output holds and how it is stored.
#pragma once

#include "gl/pixel_format.h"

namespace Vyn::GL {

/* Bits 4-7: the kind, 0..11 colour output n, 12..15 depth.  Bits 2-3: the
size class (colour: unsized, 1, 2 or 4 bytes per component; depth: unsized,
2, 3 or 4 bytes).  Bits 0-1: the component count less one (0 for depth). */
enum RenderOutput: unsigned char
{
	RENDER_COLOR = 0x03,
	RENDER_DEPTH = 0xCC
};

// Whether the code is a depth output.
bool is_depth_output(RenderOutput output);
// The output's kind bits.
unsigned get_output_kind(RenderOutput output);
// The pixel format the output is stored in.
PixelFormat get_output_pixelformat(RenderOutput output);
// The GL attachment point of the output: a colour attachment or the depth attachment.
unsigned get_output_attachment(RenderOutput output);

} // namespace Vyn::GL
