/*
 * Tests the PixelFormat helpers: each enumerator's value, its base, unsized and sRGB partners, and
 * its component and pixel sizes, plus the handling of a value outside the table. Further tests map
 * Graphics image formats to transfer and storage formats, and pick sized forms by bytes per
 * component. Defaults there depend on the FakeGLContext's version. Others check which extension
 * each format requires, and that only unsized names read from text.
 */
#include "gl/pixel_format.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gl/unsupported_extension.h"
#include "strings/lexical_error.h"
#include "strings/text_converter.h"
#include "tests/gl/enum_text.h"
#include "tests/support/gl_fake_context.h"

namespace {

namespace GL = Vyn::GL;
namespace Graphics = Vyn::Graphics;
using Vyn::Test::FakeGLContext;
using Vyn::Test::read_enum;
using Vyn::Test::read_enum_error;
using namespace Vyn::GL;

// Runs the call and returns the message of the invalid_argument it throws, or "no exception" when
// it returns normally. Other exception types propagate. The tests expect the message to name the
// failing function.
template<typename F>
std::string invalid_argument_of(F call)
{
	try
	{
		call();
	}
	catch(const std::invalid_argument& error)
	{
		return error.what();
	}
	return "no exception";
}

// component_size is 0 for unsized formats. pixel_size is then the component count, and otherwise
// count × size, e.g. RGB16F gives 3×2 = 6 and DEPTH_COMPONENT24 gives 1×3 = 3.
struct FormatRow
{
	PixelFormat format;
	unsigned value;
	PixelFormat base;
	PixelFormat unsized;
	PixelFormat srgb;
	unsigned components;
	unsigned component_size;
	unsigned pixel_size;
};

// A format with no sRGB partner lists itself in the srgb column; 8-bit RGB and RGBA and luminance
// formats map to their sRGB 8-bit forms.
const FormatRow format_rows[] = {
	{ STENCIL_INDEX, 0x1901, STENCIL_INDEX, STENCIL_INDEX, STENCIL_INDEX, 1, 0, 1 },
	{ DEPTH_COMPONENT, 0x1902, DEPTH_COMPONENT, DEPTH_COMPONENT, DEPTH_COMPONENT, 1, 0, 1 },
	{ RED, 0x1903, RED, RED, RED, 1, 0, 1 },
	{ RG, 0x8227, RG, RG, RG, 2, 0, 2 },
	{ RGB, 0x1907, RGB, RGB, SRGB, 3, 0, 3 },
	{ RGBA, 0x1908, RGBA, RGBA, SRGB_ALPHA, 4, 0, 4 },
	{ BGR, 0x80E0, BGR, BGR, BGR, 3, 0, 3 },
	{ BGRA, 0x80E1, BGRA, BGRA, BGRA, 4, 0, 4 },
	{ LUMINANCE, 0x1909, LUMINANCE, LUMINANCE, SLUMINANCE, 1, 0, 1 },
	{ LUMINANCE_ALPHA, 0x190A, LUMINANCE_ALPHA, LUMINANCE_ALPHA, SLUMINANCE_ALPHA, 2, 0, 2 },
	{ SRGB, 0x8C40, RGB, SRGB, SRGB, 3, 0, 3 },
	{ SRGB_ALPHA, 0x8C42, RGBA, SRGB_ALPHA, SRGB_ALPHA, 4, 0, 4 },
	{ SLUMINANCE, 0x8C46, LUMINANCE, SLUMINANCE, SLUMINANCE, 1, 0, 1 },
	{ SLUMINANCE_ALPHA, 0x8C44, LUMINANCE_ALPHA, SLUMINANCE_ALPHA, SLUMINANCE_ALPHA, 2, 0, 2 },
	{ R8, 0x8229, RED, RED, R8, 1, 1, 1 },
	{ R16F, 0x822D, RED, RED, R16F, 1, 2, 2 },
	{ R32F, 0x822E, RED, RED, R32F, 1, 4, 4 },
	{ RG8, 0x822B, RG, RG, RG8, 2, 1, 2 },
	{ RG16F, 0x822F, RG, RG, RG16F, 2, 2, 4 },
	{ RG32F, 0x8230, RG, RG, RG32F, 2, 4, 8 },
	{ RGB8, 0x8051, RGB, RGB, SRGB8, 3, 1, 3 },
	{ RGB16F, 0x881B, RGB, RGB, RGB16F, 3, 2, 6 },
	{ RGB32F, 0x8815, RGB, RGB, RGB32F, 3, 4, 12 },
	{ RGBA8, 0x8058, RGBA, RGBA, SRGB8_ALPHA8, 4, 1, 4 },
	{ RGBA16F, 0x881A, RGBA, RGBA, RGBA16F, 4, 2, 8 },
	{ RGBA32F, 0x8814, RGBA, RGBA, RGBA32F, 4, 4, 16 },
	{ SRGB8, 0x8C41, RGB, SRGB, SRGB8, 3, 1, 3 },
	{ SRGB8_ALPHA8, 0x8C43, RGBA, SRGB_ALPHA, SRGB8_ALPHA8, 4, 1, 4 },
	{ LUMINANCE8, 0x8040, LUMINANCE, LUMINANCE, SLUMINANCE8, 1, 1, 1 },
	{ LUMINANCE8_ALPHA8, 0x8045, LUMINANCE_ALPHA, LUMINANCE_ALPHA, SLUMINANCE8_ALPHA8, 2, 1, 2 },
	{ SLUMINANCE8, 0x8C47, LUMINANCE, SLUMINANCE, SLUMINANCE8, 1, 1, 1 },
	{ SLUMINANCE8_ALPHA8, 0x8C45, LUMINANCE_ALPHA, SLUMINANCE_ALPHA, SLUMINANCE8_ALPHA8, 2, 1, 2 },
	{ DEPTH_COMPONENT16, 0x81A5, DEPTH_COMPONENT, DEPTH_COMPONENT, DEPTH_COMPONENT16, 1, 2, 2 },
	{ DEPTH_COMPONENT24, 0x81A6, DEPTH_COMPONENT, DEPTH_COMPONENT, DEPTH_COMPONENT24, 1, 3, 3 },
	{ DEPTH_COMPONENT32, 0x81A7, DEPTH_COMPONENT, DEPTH_COMPONENT, DEPTH_COMPONENT32, 1, 4, 4 },
	{ DEPTH_COMPONENT32F, 0x8CAC, DEPTH_COMPONENT, DEPTH_COMPONENT, DEPTH_COMPONENT32F, 1, 4, 4 } };

TEST(PixelFormat, TableRelations)
{
	for(const FormatRow& row: format_rows)
	{
		SCOPED_TRACE(row.value);
		EXPECT_EQ(static_cast<unsigned>(row.format), row.value);
		EXPECT_EQ(get_base_pixelformat(row.format), row.base);
		EXPECT_EQ(get_unsized_pixelformat(row.format), row.unsized);
		EXPECT_EQ(get_srgb_pixelformat(row.format), row.srgb);
		EXPECT_EQ(get_component_count(row.format), row.components);
		EXPECT_EQ(get_component_size(row.format), row.component_size);
		EXPECT_EQ(get_pixel_size(row.format), row.pixel_size);
	}
}

TEST(PixelFormat, ValuesOutsideTheTable)
{
	const PixelFormat unknown = static_cast<PixelFormat>(0x1234);
	// The partner lookups return an unknown value unchanged and its component size is 0. Component
	// count, pixel size and the sized form throw, and get_pixel_size's message names
	// get_component_count.
	EXPECT_EQ(get_base_pixelformat(unknown), unknown);
	EXPECT_EQ(get_unsized_pixelformat(unknown), unknown);
	EXPECT_EQ(get_srgb_pixelformat(unknown), unknown);
	EXPECT_EQ(get_component_size(unknown), 0u);
	EXPECT_EQ(invalid_argument_of([&] { get_component_count(unknown); }), "get_component_count");
	EXPECT_EQ(invalid_argument_of([&] { get_pixel_size(unknown); }), "get_component_count");
	EXPECT_EQ(invalid_argument_of([&] { get_sized_pixelformat(unknown); }), "get_sized_pixelformat");
}

TEST(PixelFormat, FromGraphics)
{
	struct Case
	{
		Graphics::PixelFormat image;
		PixelFormat transfer;
		PixelFormat stored;
		PixelFormat stored_srgb;
	};
	const Case cases[] = {
		{ Graphics::LUMINANCE, LUMINANCE, LUMINANCE, SLUMINANCE },
		{ Graphics::LUMINANCE_ALPHA, LUMINANCE_ALPHA, LUMINANCE_ALPHA, SLUMINANCE_ALPHA },
		{ Graphics::RGB, RGB, RGB, SRGB },
		{ Graphics::RGBA, RGBA, RGBA, SRGB_ALPHA },
		{ Graphics::RGBX, RGBA, RGB, SRGB },
		{ Graphics::BGR, BGR, RGB, SRGB },
		{ Graphics::BGRA, BGRA, RGBA, SRGB_ALPHA },
		{ Graphics::BGRX, BGRA, RGB, SRGB } };
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.image);
		// Transfer formats keep the channel order and read the X byte as alpha. Storage formats
		// drop X and use RGB order, e.g. BGRX is transferred as BGRA but stored as RGB.
		EXPECT_EQ(pixelformat_from_graphics(c.image), c.transfer);
		EXPECT_EQ(storage_pixelformat_from_graphics(c.image, false), c.stored);
		EXPECT_EQ(storage_pixelformat_from_graphics(c.image, true), c.stored_srgb);
	}

	// Codes 0 and 9 must be rejected, and the storage variant reports pixelformat_from_graphics's
	// name.
	for(int code: { 0, 9 })
	{
		const auto image = static_cast<Graphics::PixelFormat>(code);
		EXPECT_EQ(invalid_argument_of([&] { pixelformat_from_graphics(image); }), "pixelformat_from_graphics");
		EXPECT_EQ(invalid_argument_of([&] { storage_pixelformat_from_graphics(image, true); }),
			"pixelformat_from_graphics");
	}
}

TEST(PixelFormat, SizedForms)
{
	FakeGLContext context;
	// 0 for a size the format lacks.
	struct Row
	{
		PixelFormat format;
		// Indexed by bytes per component minus one: 1 gives 8-bit, 2 gives 16F, 3 only depth 24,
		// and 4 gives 32F. Depth has no 8-bit form.
		int sized[4];
	};
	const Row rows[] = {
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
		{ DEPTH_COMPONENT, { 0, DEPTH_COMPONENT16, DEPTH_COMPONENT24, DEPTH_COMPONENT32F } },
		{ STENCIL_INDEX, { 0, 0, 0, 0 } },
		{ BGR, { 0, 0, 0, 0 } },
		{ BGRA, { 0, 0, 0, 0 } },
		// A sized format is reduced to its unsized form first, keeping sRGB.
		{ RGB8, { RGB8, RGB16F, 0, RGB32F } },
		{ RGBA16F, { RGBA8, RGBA16F, 0, RGBA32F } },
		{ SRGB8, { SRGB8, 0, 0, 0 } } };
	for(const Row& row: rows)
		for(unsigned size = 1; size<=4; ++size)
		{
			SCOPED_TRACE(testing::Message() << row.format << " size " << size);
			if(row.sized[size-1])
				EXPECT_EQ(get_sized_pixelformat(row.format, size), row.sized[size-1]);
			else
				EXPECT_EQ(invalid_argument_of([&] { get_sized_pixelformat(row.format, size); }),
					"get_sized_pixelformat");
		}

	// Sizes 0 and 5 lie outside 1..4 and are rejected even for RGBA.
	for(unsigned size: { 0u, 5u })
		EXPECT_EQ(invalid_argument_of([&] { get_sized_pixelformat(RGBA, size); }), "get_sized_pixelformat");
}

TEST(PixelFormat, DefaultSizedForm)
{
	FakeGLContext context;
	// The default is the 8-bit form for colour formats, even from a sized one such as R16F. Depth
	// defaults to DEPTH_COMPONENT32F under the fake context's default setup.
	const std::pair<PixelFormat, PixelFormat> cases[] = {
		{ R16F, R8 }, { RGBA32F, RGBA8 }, { SRGB, SRGB8 }, { LUMINANCE8, LUMINANCE8 },
		{ SLUMINANCE_ALPHA, SLUMINANCE8_ALPHA8 }, { RG, RG8 }, { RGB, RGB8 },
		{ DEPTH_COMPONENT, DEPTH_COMPONENT32F }, { DEPTH_COMPONENT16, DEPTH_COMPONENT32F } };
	for(const auto& [format, sized]: cases)
		EXPECT_EQ(get_sized_pixelformat(format), sized) << format;
	for(PixelFormat format: { STENCIL_INDEX, BGR, BGRA })
		EXPECT_EQ(invalid_argument_of([&] { get_sized_pixelformat(format); }), "get_sized_pixelformat") << format;
}

TEST(PixelFormat, LargestDepthFormatWithoutFloatDepth)
{
	FakeGLContext context;
	// With this version, both the size-4 depth form and the default depth form are expected to be
	// DEPTH_COMPONENT32.
	context.version = "2.1 Mesa";
	EXPECT_EQ(get_sized_pixelformat(DEPTH_COMPONENT, 4), DEPTH_COMPONENT32);
	EXPECT_EQ(get_sized_pixelformat(DEPTH_COMPONENT24), DEPTH_COMPONENT32);
}

// Returns the message of the unsupported_extension that require_pixelformat throws, which is the
// missing extension's name, or "" when nothing is missing.
std::string missing_extension(PixelFormat format)
{
	try
	{
		require_pixelformat(format);
	}
	catch(const GL::unsupported_extension& error)
	{
		return error.what();
	}
	return "";
}

// Every (format set, extension) requirement lives once per process, so all
// checks stay in this one test: first without any extension, then with the
// first of each two-extension set, then with everything.
TEST(PixelFormat, RequiredExtensions)
{
	struct Case
	{
		PixelFormat format;
		const char* first;
		// Non-null only for formats whose requirement needs two extensions.
		const char* second;
	};
	const Case cases[] = {
		{ STENCIL_INDEX, "GL_OES_texture_stencil8", nullptr },
		{ DEPTH_COMPONENT, "GL_ARB_depth_texture", nullptr },
		{ RED, "GL_ARB_texture_rg", nullptr },
		{ RG, "GL_ARB_texture_rg", nullptr },
		{ R8, "GL_ARB_texture_rg", nullptr },
		{ RG8, "GL_ARB_texture_rg", nullptr },
		{ RGB8, "GL_OES_required_internalformat", nullptr },
		{ RGBA8, "GL_OES_required_internalformat", nullptr },
		{ BGR, "GL_EXT_bgra", nullptr },
		{ BGRA, "GL_EXT_bgra", nullptr },
		{ DEPTH_COMPONENT16, "GL_ARB_depth_texture", "GL_OES_required_internalformat" },
		{ DEPTH_COMPONENT24, "GL_ARB_depth_texture", "GL_OES_required_internalformat" },
		{ DEPTH_COMPONENT32, "GL_ARB_depth_texture", "GL_OES_required_internalformat" },
		{ R16F, "GL_ARB_texture_rg", "GL_ARB_texture_float" },
		{ R32F, "GL_ARB_texture_rg", "GL_ARB_texture_float" },
		{ RG16F, "GL_ARB_texture_rg", "GL_ARB_texture_float" },
		{ RG32F, "GL_ARB_texture_rg", "GL_ARB_texture_float" },
		{ RGB16F, "GL_ARB_texture_float", nullptr },
		{ RGB32F, "GL_ARB_texture_float", nullptr },
		{ RGBA16F, "GL_ARB_texture_float", nullptr },
		{ RGBA32F, "GL_ARB_texture_float", nullptr },
		{ SRGB, "GL_EXT_texture_sRGB", nullptr },
		{ SRGB8, "GL_EXT_texture_sRGB", nullptr },
		{ SRGB_ALPHA, "GL_EXT_texture_sRGB", nullptr },
		{ SRGB8_ALPHA8, "GL_EXT_texture_sRGB", nullptr },
		{ SLUMINANCE, "GL_EXT_texture_sRGB", nullptr },
		{ SLUMINANCE8, "GL_EXT_texture_sRGB", nullptr },
		{ SLUMINANCE_ALPHA, "GL_EXT_texture_sRGB", nullptr },
		{ SLUMINANCE8_ALPHA8, "GL_EXT_texture_sRGB", nullptr },
		{ DEPTH_COMPONENT32F, "GL_ARB_depth_buffer_float", nullptr },
		{ RGB, nullptr, nullptr },
		{ RGBA, nullptr, nullptr },
		{ LUMINANCE, nullptr, nullptr },
		{ LUMINANCE_ALPHA, nullptr, nullptr },
		{ LUMINANCE8, nullptr, nullptr },
		{ LUMINANCE8_ALPHA8, nullptr, nullptr },
		{ static_cast<PixelFormat>(0x1234), nullptr, nullptr } };

	{
		FakeGLContext bare;
		// With version 1.1 and no extensions, each format reports its first extension, and formats
		// needing none report "".
		bare.version = "1.1";
		for(const Case& c: cases)
			EXPECT_EQ(missing_extension(c.format), c.first ? c.first : "") << c.format;
	}
	{
		// Version 1.1 names each first extension by itself; GL_ARB_depth_texture
		// alone gives GL_OES_required_internalformat nothing.
		FakeGLContext partial;
		partial.version = "1.1";
		partial.extensions = { "GL_ARB_depth_texture", "GL_ARB_texture_rg" };
		for(const Case& c: cases)
		{
			// Only two-extension cases are checked, because their first extension is now present
			// and the second must be reported.
			if(c.second)
			{
				EXPECT_EQ(missing_extension(c.format), c.second) << c.format;
			}
		}
	}
	{
		// The default fake context is expected to satisfy every requirement; the unknown value
		// requires nothing.
		FakeGLContext full;
		for(const Case& c: cases)
			EXPECT_EQ(missing_extension(c.format), "") << c.format;
	}
}

TEST(PixelFormat, ReadsUnsizedNamesOnly)
{
	const std::pair<const char*, PixelFormat> names[] = {
		{ "STENCIL_INDEX", STENCIL_INDEX }, { "DEPTH_COMPONENT", DEPTH_COMPONENT }, { "RED", RED }, { "RG", RG },
		{ "RGB", RGB }, { "RGBA", RGBA }, { "BGR", BGR }, { "BGRA", BGRA }, { "SRGB", SRGB },
		{ "SRGB_ALPHA", SRGB_ALPHA }, { "LUMINANCE", LUMINANCE }, { "LUMINANCE_ALPHA", LUMINANCE_ALPHA },
		{ "SLUMINANCE", SLUMINANCE }, { "SLUMINANCE_ALPHA", SLUMINANCE_ALPHA } };
	for(const auto& [name, format]: names)
		EXPECT_EQ(read_enum<PixelFormat>(name), format) << name;

	// Lower case, sized names, empty text and trailing spaces all fail, with the text quoted in
	// the message.
	for(const std::string text: { "rgba", "RGBA8", "", "RGBA ", "DEPTH_COMPONENT24" })
		EXPECT_EQ(read_enum_error<PixelFormat>(text), "conversion of '" + text + "' to PixelFormat");

	PixelFormat kept = RG;
	EXPECT_THROW(Vyn::TextConverter("rgb") >> kept, Vyn::lexical_error);
	// A failed read leaves the target variable holding its earlier value.
	EXPECT_EQ(kept, RG);
}

} // namespace
