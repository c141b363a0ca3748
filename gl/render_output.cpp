/*
 * Decodes the one-byte output codes: the high nibble picks the attachment, with kinds 12 and up
 * being depth, and bits 0-3 pick the pixel format.
 */
#include "gl/render_output.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace Vyn::GL {

namespace {

const unsigned depth_kind = 0xC;

unsigned get_size_class(RenderOutput output)
{
	return (output >> 2) & 3;
}

} // namespace

bool is_depth_output(RenderOutput output)
{
	return get_output_kind(output) >= depth_kind;
}

unsigned get_output_kind(RenderOutput output)
{
	return output >> 4;
}

PixelFormat get_output_pixelformat(RenderOutput output)
{
	const unsigned size_class = get_size_class(output);
	if(is_depth_output(output))
	{
		if(!size_class)
			return DEPTH_COMPONENT;
		// Depth classes 1 to 3 stand for 2 to 4 bytes, so RENDER_DEPTH (0xCC, class 3) asks for a
		// 4-byte depth format.
		return get_sized_pixelformat(DEPTH_COMPONENT, size_class + 1);
	}

	static const PixelFormat bases[] = { RED, RG, RGB, RGBA };
	const PixelFormat base = bases[output & 3];
	if(!size_class)
		return base;
	// Colour class 2 gives 1<<1 = 2 bytes per component.
	return get_sized_pixelformat(base, 1u << (size_class - 1));
}

unsigned get_output_attachment(RenderOutput output)
{
	if(is_depth_output(output))
		return GL_DEPTH_ATTACHMENT;
	return GL_COLOR_ATTACHMENT0 + get_output_kind(output);
}

} // namespace Vyn::GL
