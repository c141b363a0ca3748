// Pixel formats: their relations, the extensions each needs, the mapping from
// image layouts, and the reading of a format name.
#pragma once

#include "graphics/image.h"
#include "strings/text_converter.h"

namespace Vyn {
namespace GL {

// The values are the GL enums, usable as internal and as transfer formats.
enum PixelFormat
{
	STENCIL_INDEX = 0x1901,
	DEPTH_COMPONENT = 0x1902,
	RED = 0x1903,
	RG = 0x8227,
	RGB = 0x1907,
	RGBA = 0x1908,
	BGR = 0x80E0,
	BGRA = 0x80E1,
	LUMINANCE = 0x1909,
	LUMINANCE_ALPHA = 0x190A,
	SRGB = 0x8C40,
	SRGB_ALPHA = 0x8C42,
	SLUMINANCE = 0x8C46,
	SLUMINANCE_ALPHA = 0x8C44,

	R8 = 0x8229,
	R16F = 0x822D,
	R32F = 0x822E,
	RG8 = 0x822B,
	RG16F = 0x822F,
	RG32F = 0x8230,
	RGB8 = 0x8051,
	RGB16F = 0x881B,
	RGB32F = 0x8815,
	RGBA8 = 0x8058,
	RGBA16F = 0x881A,
	RGBA32F = 0x8814,
	SRGB8 = 0x8C41,
	SRGB8_ALPHA8 = 0x8C43,
	LUMINANCE8 = 0x8040,
	LUMINANCE8_ALPHA8 = 0x8045,
	SLUMINANCE8 = 0x8C47,
	SLUMINANCE8_ALPHA8 = 0x8C45,
	DEPTH_COMPONENT16 = 0x81A5,
	DEPTH_COMPONENT24 = 0x81A6,
	DEPTH_COMPONENT32 = 0x81A7,
	DEPTH_COMPONENT32F = 0x8CAC
};

// The transfer format of an image's bytes; layouts with a filler byte go as
// four components. Throws std::invalid_argument "pixelformat_from_graphics"
// for COLOR_INDEX and unknown codes.
PixelFormat pixelformat_from_graphics(Graphics::PixelFormat format);
// The unsized internal format an image is stored in: filler bytes dropped, BGR
// stored as RGB, the sRGB form with srgb. Same failure as above.
PixelFormat storage_pixelformat_from_graphics(Graphics::PixelFormat format, bool srgb);

// Without size and sRGB; a format outside the table comes back unchanged.
PixelFormat get_base_pixelformat(PixelFormat format);
// Without size only (SRGB8 gives SRGB); unknown formats unchanged.
PixelFormat get_unsized_pixelformat(PixelFormat format);
// The sRGB form, or the format itself where there is none.
PixelFormat get_srgb_pixelformat(PixelFormat format);
// 1 to 4; throws std::invalid_argument "get_component_count" for a format outside the table.
unsigned get_component_count(PixelFormat format);
// Bytes per component, 0 for unsized formats and formats outside the table.
unsigned get_component_size(PixelFormat format);
// Bytes per pixel, unsized formats counting one byte per component; throws as
// get_component_count.
unsigned get_pixel_size(PixelFormat format);
// The sized form with components of component_size bytes (sRGB kept); the
// size-4 depth form is DEPTH_COMPONENT32F when GL_ARB_depth_buffer_float is
// supported. Throws std::invalid_argument "get_sized_pixelformat" for a size
// outside 1..4 or one the format lacks.
PixelFormat get_sized_pixelformat(PixelFormat format, unsigned component_size);
// The default sized form: size 4 for depth, one byte for colours; throws
// std::invalid_argument "get_sized_pixelformat" for STENCIL_INDEX, BGR, BGRA.
PixelFormat get_sized_pixelformat(PixelFormat format);

// Checks the extensions the format needs, each (format set, extension) pair
// at most once successfully per run; throws unsupported_extension naming the
// first one missing.
void require_pixelformat(PixelFormat format);

// Reads one of the unsized format names; throws lexical_error
// "conversion of '<text>' to PixelFormat" for anything else.
void operator>>(const TextConverter& conv, PixelFormat& format);

} // namespace GL
} // namespace Vyn
