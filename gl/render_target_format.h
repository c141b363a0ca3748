// The list of outputs a render target holds, written as a chain of codes and pixel formats.
#pragma once

#include "gl/pixel_format.h"
#include "gl/render_output.h"

namespace Vyn::GL {

// At most seven outputs, e.g. (RENDER_COLOR, RGB16F), RENDER_DEPTH.
class RenderTargetFormat
{
public:
	static const unsigned max_outputs = 7;

private:
	unsigned char count = 0;
	RenderOutput outputs[max_outputs] = { };

public:
	RenderTargetFormat() = default;
	RenderTargetFormat(RenderOutput output);

	/* The format with the output appended.  Throws invalid_operation
	"RenderTargetFormat::operator," when the format is full. */
	RenderTargetFormat operator,(RenderOutput output) const;
	/* The format whose last output is stored in the pixel format.  Throws
	invalid_operation "RenderTargetFormat::operator," on an empty format and
	std::invalid_argument "RenderTargetformat::operator," for a base format
	that does not suit the output's kind. */
	RenderTargetFormat operator,(PixelFormat format) const;

	unsigned size() const { return count; }
	bool empty() const { return !count; }
	const RenderOutput* begin() const { return outputs; }
	const RenderOutput* end() const { return outputs + count; }

	// The position of the first output of the code's kind, or -1.
	int index(RenderOutput output) const;
};

// Chains that start with a bare output code.
inline RenderTargetFormat operator,(RenderOutput first, RenderOutput second)
{
	return (RenderTargetFormat(first), second);
}

inline RenderTargetFormat operator,(RenderOutput output, PixelFormat format)
{
	return (RenderTargetFormat(output), format);
}

} // namespace Vyn::GL
