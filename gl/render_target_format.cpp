/*
 * Builds formats by chaining: appending an output copies the format, and a pixel format that
 * follows rewrites only the last output's size class and component count, keeping its kind nibble.
 */
#include "gl/render_target_format.h"

#include <stdexcept>

#include "gl/invalid_operation.h"

namespace Vyn::GL {

namespace {

unsigned get_depth_size_class(PixelFormat unsized, unsigned size)
{
	if(unsized != DEPTH_COMPONENT)
		throw std::invalid_argument("RenderTargetformat::operator,");
	// Bytes 2, 3 and 4 become classes 1, 2 and 3; 0 (unsized) stays 0.
	return size < 2 ? size : size - 1;
}

unsigned get_color_size_class(PixelFormat unsized, unsigned size)
{
	if(unsized != RED && unsized != RG && unsized != RGB && unsized != RGBA)
		throw std::invalid_argument("RenderTargetformat::operator,");
	// Sizes 0, 1 and 2 keep their value as the class, and 4 becomes 3.
	return size < 4 ? size : 3;
}

} // namespace

RenderTargetFormat::RenderTargetFormat(RenderOutput output):
	count(1)
{
	outputs[0] = output;
}

RenderTargetFormat RenderTargetFormat::operator,(RenderOutput output) const
{
	if(count >= max_outputs)
		throw invalid_operation("RenderTargetFormat::operator,");
	RenderTargetFormat result = *this;
	result.outputs[result.count++] = output;
	return result;
}

RenderTargetFormat RenderTargetFormat::operator,(PixelFormat format) const
{
	if(!count)
		throw invalid_operation("RenderTargetFormat::operator,");

	const PixelFormat unsized = get_unsized_pixelformat(format);
	const unsigned size = get_component_size(format);
	const RenderOutput last = outputs[count - 1];
	const unsigned size_class = is_depth_output(last) ? get_depth_size_class(unsized, size) : get_color_size_class(unsized, size);

	RenderTargetFormat result = *this;
	// For example, RENDER_COLOR (0x03) with RGB16F gives 0x00 | 2<<2 | 3-1 = 0x0A.
	result.outputs[count - 1] = static_cast<RenderOutput>((last & 0xF0) | (size_class << 2) | (get_component_count(format) - 1));
	return result;
}

int RenderTargetFormat::index(RenderOutput output) const
{
	for(unsigned i = 0; i < count; ++i)
		if(get_output_kind(outputs[i]) == get_output_kind(output))
			return static_cast<int>(i);
	return -1;
}

} // namespace Vyn::GL
