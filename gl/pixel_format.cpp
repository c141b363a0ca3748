// The pixel format table and the functions over it.
#include "gl/pixel_format.h"

#include <stdexcept>

#include "gl/detail/enum_names.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"

namespace Vyn {
namespace GL {

namespace {

// One row per format: the format, its base form (size and sRGB dropped), its unsized form (size
// dropped, sRGB kept), its sRGB form, its component count and bytes per component. For example,
// SRGB8 has base RGB, unsized SRGB, sRGB form SRGB8 and 3 components of 1 byte. A format without
// an sRGB form names itself there, as R16F does.
struct FormatInfo
{
	PixelFormat format;
	PixelFormat base;
	PixelFormat unsized;
	PixelFormat srgb;
	unsigned components;
	// 0 for the unsized formats.
	unsigned component_size;
};

constexpr FormatInfo format_table[] = {
	{ STENCIL_INDEX, STENCIL_INDEX, STENCIL_INDEX, STENCIL_INDEX, 1, 0 },
	{ DEPTH_COMPONENT, DEPTH_COMPONENT, DEPTH_COMPONENT, DEPTH_COMPONENT, 1, 0 },
	{ RED, RED, RED, RED, 1, 0 },
	{ RG, RG, RG, RG, 2, 0 },
	{ RGB, RGB, RGB, SRGB, 3, 0 },
	{ RGBA, RGBA, RGBA, SRGB_ALPHA, 4, 0 },
	{ BGR, BGR, BGR, BGR, 3, 0 },
	{ BGRA, BGRA, BGRA, BGRA, 4, 0 },
	{ LUMINANCE, LUMINANCE, LUMINANCE, SLUMINANCE, 1, 0 },
	{ LUMINANCE_ALPHA, LUMINANCE_ALPHA, LUMINANCE_ALPHA, SLUMINANCE_ALPHA, 2, 0 },
	{ SRGB, RGB, SRGB, SRGB, 3, 0 },
	{ SRGB_ALPHA, RGBA, SRGB_ALPHA, SRGB_ALPHA, 4, 0 },
	{ SLUMINANCE, LUMINANCE, SLUMINANCE, SLUMINANCE, 1, 0 },
	{ SLUMINANCE_ALPHA, LUMINANCE_ALPHA, SLUMINANCE_ALPHA, SLUMINANCE_ALPHA, 2, 0 },
	{ R8, RED, RED, R8, 1, 1 },
	{ R16F, RED, RED, R16F, 1, 2 },
	{ R32F, RED, RED, R32F, 1, 4 },
	{ RG8, RG, RG, RG8, 2, 1 },
	{ RG16F, RG, RG, RG16F, 2, 2 },
	{ RG32F, RG, RG, RG32F, 2, 4 },
	{ RGB8, RGB, RGB, SRGB8, 3, 1 },
	{ RGB16F, RGB, RGB, RGB16F, 3, 2 },
	{ RGB32F, RGB, RGB, RGB32F, 3, 4 },
	{ RGBA8, RGBA, RGBA, SRGB8_ALPHA8, 4, 1 },
	{ RGBA16F, RGBA, RGBA, RGBA16F, 4, 2 },
	{ RGBA32F, RGBA, RGBA, RGBA32F, 4, 4 },
	{ SRGB8, RGB, SRGB, SRGB8, 3, 1 },
	{ SRGB8_ALPHA8, RGBA, SRGB_ALPHA, SRGB8_ALPHA8, 4, 1 },
	{ LUMINANCE8, LUMINANCE, LUMINANCE, SLUMINANCE8, 1, 1 },
	{ LUMINANCE8_ALPHA8, LUMINANCE_ALPHA, LUMINANCE_ALPHA, SLUMINANCE8_ALPHA8, 2, 1 },
	{ SLUMINANCE8, LUMINANCE, SLUMINANCE, SLUMINANCE8, 1, 1 },
	{ SLUMINANCE8_ALPHA8, LUMINANCE_ALPHA, SLUMINANCE_ALPHA, SLUMINANCE8_ALPHA8, 2, 1 },
	{ DEPTH_COMPONENT16, DEPTH_COMPONENT, DEPTH_COMPONENT, DEPTH_COMPONENT16, 1, 2 },
	{ DEPTH_COMPONENT24, DEPTH_COMPONENT, DEPTH_COMPONENT, DEPTH_COMPONENT24, 1, 3 },
	{ DEPTH_COMPONENT32, DEPTH_COMPONENT, DEPTH_COMPONENT, DEPTH_COMPONENT32, 1, 4 },
	{ DEPTH_COMPONENT32F, DEPTH_COMPONENT, DEPTH_COMPONENT, DEPTH_COMPONENT32F, 1, 4 }
};

// Scans the table from the start and returns a pointer into the static table, or null when the
// format has no row. Each caller decides what null means: the format returned unchanged, 0, or a
// throw.
const FormatInfo* find_format(PixelFormat format)
{
	for(const FormatInfo& info: format_table)
		if(info.format==format)
			return &info;
	return nullptr;
}

// The sized forms by component size 1 to 4; a zero is a size the format lacks.
// The size-4 depth form depends on the context and is chosen in code.
struct SizedForms
{
	// The key is the unsized form, which keeps sRGB, so SRGB and RGB have separate rows.
	PixelFormat unsized;
	// Stored as int so that 0 can mark a missing size; the matching value is cast back to
	// PixelFormat on return. Index 0 is component size 1.
	int forms[4];
};

// Formats with no row here, such as STENCIL_INDEX, BGR and BGRA, have no sized form and reach the
// final throw. The depth row's size-4 slot is zero because get_sized_pixelformat answers that case
// before it reads this table.
constexpr SizedForms sized_table[] = {
	{ RED, { R8, R16F, 0, R32F } },
	{ RG, { RG8, RG16F, 0, RG32F } },
	{ RGB, { RGB8, RGB16F, 0, RGB32F } },
	{ RGBA, { RGBA8, RGBA16F, 0, RGBA32F } },
	{ LUMINANCE, { LUMINANCE8, 0, 0, 0 } },
	{ LUMINANCE_ALPHA, { LUMINANCE8_ALPHA8, 0, 0, 0 } },
	{ SRGB, { SRGB8, 0, 0, 0 } },
	{ SRGB_ALPHA, { SRGB8_ALPHA8, 0, 0, 0 } },
	{ SLUMINANCE, { SLUMINANCE8, 0, 0, 0 } },
	{ SLUMINANCE_ALPHA, { SLUMINANCE8_ALPHA8, 0, 0, 0 } },
	{ DEPTH_COMPONENT, { 0, DEPTH_COMPONENT16, DEPTH_COMPONENT24, 0 } }
};

// Decided by the extension's support at the time of the call, so the answer follows the current
// context.
PixelFormat largest_depth_format()
{
	return ARB_depth_buffer_float ? DEPTH_COMPONENT32F : DEPTH_COMPONENT32;
}

// Being noreturn lets get_sized_pixelformat end on this call without a return statement.
[[noreturn]] void throw_no_sized_form()
{
	throw std::invalid_argument("get_sized_pixelformat");
}

// The format sets of the requirement table, each with its own checks.
enum RequirementSet
{
	// The values only keep template instantiations apart. SIZED_DEPTH_SET and DEPTH_SET both check
	// ARB_depth_texture but hold separate statics, so a success recorded in one set is not reused
	// by the other.
	STENCIL_SET,
	DEPTH_SET,
	RG_SET,
	REQUIRED_FORMAT_SET,
	BGRA_SET,
	SIZED_DEPTH_SET,
	FLOAT_RG_SET,
	FLOAT_SET,
	SRGB_SET,
	FLOAT_DEPTH_SET
};

// One static requirement per (set, extension) pair: a successful check is made once.
template<RequirementSet, const Extension& extension>
void require()
{
	// A local static is built on the first call. If the constructor throws, the static stays
	// unbuilt and the next call checks again, so only a success is remembered.
	static ExtensionRequirement requirement(extension);
}

// Only the unsized names are listed, so a sized name such as "RGB8" fails to read.
constexpr Detail::EnumName<PixelFormat> format_names[] = {
	{ STENCIL_INDEX, "STENCIL_INDEX" },
	{ DEPTH_COMPONENT, "DEPTH_COMPONENT" },
	{ RED, "RED" },
	{ RG, "RG" },
	{ RGB, "RGB" },
	{ RGBA, "RGBA" },
	{ BGR, "BGR" },
	{ BGRA, "BGRA" },
	{ SRGB, "SRGB" },
	{ SRGB_ALPHA, "SRGB_ALPHA" },
	{ LUMINANCE, "LUMINANCE" },
	{ LUMINANCE_ALPHA, "LUMINANCE_ALPHA" },
	{ SLUMINANCE, "SLUMINANCE" },
	{ SLUMINANCE_ALPHA, "SLUMINANCE_ALPHA" }
};

} // namespace

// Filler layouts map to four components so that each pixel's filler byte is read and skipped as a
// component: RGBX gives RGBA.
PixelFormat pixelformat_from_graphics(Graphics::PixelFormat format)
{
	switch(format)
	{
	case Graphics::LUMINANCE: return LUMINANCE;
	case Graphics::LUMINANCE_ALPHA: return LUMINANCE_ALPHA;
	case Graphics::RGB: return RGB;
	case Graphics::RGBA: return RGBA;
	case Graphics::RGBX: return RGBA;
	case Graphics::BGR: return BGR;
	case Graphics::BGRA: return BGRA;
	case Graphics::BGRX: return BGRA;
	default: throw std::invalid_argument("pixelformat_from_graphics");
	}
}

// Channel order and filler matter only when the data is transferred, so storage keeps the
// components alone. For example, BGRX with srgb gives RGB, and then SRGB.
PixelFormat storage_pixelformat_from_graphics(Graphics::PixelFormat format, bool srgb)
{
	PixelFormat stored;
	switch(format)
	{
	case Graphics::LUMINANCE: stored = LUMINANCE; break;
	case Graphics::LUMINANCE_ALPHA: stored = LUMINANCE_ALPHA; break;
	case Graphics::RGB:
	case Graphics::RGBX:
	case Graphics::BGR:
	case Graphics::BGRX: stored = RGB; break;
	case Graphics::RGBA:
	case Graphics::BGRA: stored = RGBA; break;
	default: throw std::invalid_argument("pixelformat_from_graphics");
	}
	return srgb ? get_srgb_pixelformat(stored) : stored;
}

// Falls back to the format itself when it is not in the table.
PixelFormat get_base_pixelformat(PixelFormat format)
{
	const FormatInfo* info = find_format(format);
	return info ? info->base : format;
}

PixelFormat get_unsized_pixelformat(PixelFormat format)
{
	const FormatInfo* info = find_format(format);
	return info ? info->unsized : format;
}

PixelFormat get_srgb_pixelformat(PixelFormat format)
{
	const FormatInfo* info = find_format(format);
	return info ? info->srgb : format;
}

unsigned get_component_count(PixelFormat format)
{
	const FormatInfo* info = find_format(format);
	if(!info)
		throw std::invalid_argument("get_component_count");
	return info->components;
}

// Returns 0 both for unsized formats and for unknown ones, so a caller cannot tell the two apart
// from this result.
unsigned get_component_size(PixelFormat format)
{
	const FormatInfo* info = find_format(format);
	return info ? info->component_size : 0;
}

unsigned get_pixel_size(PixelFormat format)
{
	const unsigned components = get_component_count(format);
	const unsigned size = get_component_size(format);
	// An unsized format counts one byte per component: RGBA gives 4*1=4, RGB16F gives 3*2=6 and
	// DEPTH_COMPONENT24 gives 1*3=3.
	return components*(size ? size : 1);
}

PixelFormat get_sized_pixelformat(PixelFormat format, unsigned component_size)
{
	// Checked before indexing so that forms[component_size-1] stays in bounds; a size of 0 would
	// otherwise wrap around as an unsigned value.
	if(component_size<1 || component_size>4)
		throw_no_sized_form();

	// Reducing to the unsized form first keeps sRGB and accepts formats that are already sized.
	// For example, SRGB8_ALPHA8 with size 1 goes to SRGB_ALPHA and then to SRGB8_ALPHA8, while
	// SRGB with size 2 finds a zero and throws.
	const PixelFormat unsized = get_unsized_pixelformat(format);
	if(unsized==DEPTH_COMPONENT && component_size==4)
		return largest_depth_format();
	for(const SizedForms& row: sized_table)
		if(row.unsized==unsized)
		{
			if(!row.forms[component_size-1])
				throw_no_sized_form();
			return static_cast<PixelFormat>(row.forms[component_size-1]);
		}
	// Reached only when the unsized form has no row in sized_table.
	throw_no_sized_form();
}

PixelFormat get_sized_pixelformat(PixelFormat format)
{
	// Comparing the base form catches sized depth formats too, so DEPTH_COMPONENT16 gives the
	// largest depth form. A colour format is cut to one byte per component: RGB16F gives RGB8.
	if(get_base_pixelformat(format)==DEPTH_COMPONENT)
		return largest_depth_format();
	return get_sized_pixelformat(format, 1);
}

// Formats not listed, such as RGB, RGBA and LUMINANCE, need no extension. Where a case requires
// two extensions, the first one that is missing throws before the second is checked.
void require_pixelformat(PixelFormat format)
{
	switch(format)
	{
	case STENCIL_INDEX:
		require<STENCIL_SET, OES_texture_stencil8>();
		break;
	case DEPTH_COMPONENT:
		require<DEPTH_SET, ARB_depth_texture>();
		break;
	case RED:
	case RG:
	case R8:
	case RG8:
		require<RG_SET, ARB_texture_rg>();
		break;
	case RGB8:
	case RGBA8:
		require<REQUIRED_FORMAT_SET, OES_required_internalformat>();
		break;
	case BGR:
	case BGRA:
		require<BGRA_SET, EXT_bgra>();
		break;
	case DEPTH_COMPONENT16:
	case DEPTH_COMPONENT24:
	case DEPTH_COMPONENT32:
		require<SIZED_DEPTH_SET, ARB_depth_texture>();
		require<SIZED_DEPTH_SET, OES_required_internalformat>();
		break;
	case R16F:
	case R32F:
	case RG16F:
	case RG32F:
		require<FLOAT_RG_SET, ARB_texture_rg>();
		require<FLOAT_RG_SET, ARB_texture_float>();
		break;
	case RGB16F:
	case RGB32F:
	case RGBA16F:
	case RGBA32F:
		require<FLOAT_SET, ARB_texture_float>();
		break;
	case SRGB:
	case SRGB8:
	case SRGB_ALPHA:
	case SRGB8_ALPHA8:
	case SLUMINANCE:
	case SLUMINANCE8:
	case SLUMINANCE_ALPHA:
	case SLUMINANCE8_ALPHA8:
		require<SRGB_SET, EXT_texture_sRGB>();
		break;
	case DEPTH_COMPONENT32F:
		require<FLOAT_DEPTH_SET, ARB_depth_buffer_float>();
		break;
	default:
		break;
	}
}

void operator>>(const TextConverter& conv, PixelFormat& format)
{
	Detail::read_enum(conv, format, format_names, "PixelFormat");
}

} // namespace GL
} // namespace Vyn
