/*
 * Tests RenderTargetFormat, a list of render outputs built with the comma operator. It checks the
 * code a pixel format gives an output, the position lookup by kind, the pixel format and
 * attachment each output maps back to, and the errors for a full list or a mismatched pair. The
 * expected codes are compared as given.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "gl/invalid_operation.h"
#include "gl/render_target_format.h"
#include "expect_error.h"

using namespace Vyn::GL;
using Vyn::Test::expect_error;

namespace {

// Copies the format's output codes in order, so they can be compared with expected vectors.
std::vector<unsigned> codes(const RenderTargetFormat& format)
{
	return std::vector<unsigned>(format.begin(), format.end());
}

} // namespace

TEST(RenderTargetFormat, PixelFormatsSetTheSizeAndComponentBits)
{
	struct Case { PixelFormat format; unsigned code; };
	// Each pair of an output kind and a pixel format yields one output whose code is listed beside
	// it. On failure the format is printed in hex.
	const Case color_cases[] = { { RGB, 0x02 }, { RGB16F, 0x0A }, { RGBA32F, 0x0F }, { R8, 0x04 }, { RG16F, 0x09 } };
	for(const Case& c: color_cases)
		EXPECT_EQ(codes((RENDER_COLOR, c.format)), std::vector<unsigned>{ c.code }) << std::hex << c.format;

	const Case depth_cases[] = { { DEPTH_COMPONENT, 0xC0 }, { DEPTH_COMPONENT16, 0xC4 }, { DEPTH_COMPONENT24, 0xC8 } };
	for(const Case& c: depth_cases)
		EXPECT_EQ(codes((RENDER_DEPTH, c.format)), std::vector<unsigned>{ c.code }) << std::hex << c.format;
}

TEST(RenderTargetFormat, FindsOutputsByKind)
{
	// Adding a bare depth output after the colour output appends a second code, and index gives
	// each kind's position.
	const RenderTargetFormat format = ((RENDER_COLOR, RGB16F), RENDER_DEPTH);
	EXPECT_EQ(codes(format), (std::vector<unsigned>{ 0x0A, 0xCC }));
	EXPECT_EQ(format.index(RENDER_COLOR), 0);
	EXPECT_EQ(format.index(RENDER_DEPTH), 1);
	// A kind that the format lacks gives -1.
	EXPECT_EQ(RenderTargetFormat(RENDER_COLOR).index(RENDER_DEPTH), -1);
	// The queried code differs from the stored one, yet it still finds position 2, so index does
	// not compare whole codes.
	EXPECT_EQ(((RENDER_DEPTH, RENDER_COLOR), static_cast<RenderOutput>(0x13)).index(static_cast<RenderOutput>(0x10)), 2);
}

TEST(RenderTargetFormat, OutputsMapToPixelFormatsAndAttachments)
{
	EXPECT_EQ(get_output_pixelformat(RENDER_COLOR), RGBA);
	EXPECT_EQ(get_output_pixelformat(static_cast<RenderOutput>(0x0A)), RGB16F);
	EXPECT_EQ(get_output_pixelformat(static_cast<RenderOutput>(0x04)), R8);
	EXPECT_EQ(get_output_pixelformat(static_cast<RenderOutput>(0xC0)), DEPTH_COMPONENT);
	EXPECT_EQ(get_output_pixelformat(static_cast<RenderOutput>(0xC8)), DEPTH_COMPONENT24);
	EXPECT_EQ(get_output_attachment(RENDER_COLOR), 0x8CE0u);
	EXPECT_EQ(get_output_attachment(static_cast<RenderOutput>(0xB3)), 0x8CEBu);
	EXPECT_EQ(get_output_attachment(RENDER_DEPTH), 0x8D00u);
}

TEST(RenderTargetFormat, RefusesFullFormatsAndWrongBases)
{
	RenderTargetFormat format;
	// Fills the format with seven distinct outputs, putting i in the high bits of each code. After
	// that, adding one more throws.
	for(unsigned i = 0; i < 7; ++i)
		format = (format, static_cast<RenderOutput>(i << 4 | 3));
	EXPECT_EQ(format.size(), 7u);
	expect_error<invalid_operation>([&]{ (void)(format, RENDER_DEPTH); }, "RenderTargetFormat::operator,");
	// Adding a pixel format to an empty format throws invalid_operation. Pairing a kind with a
	// format of another kind, or with BGRA, throws invalid_argument.
	expect_error<invalid_operation>([]{ (void)(RenderTargetFormat(), RGBA); }, "RenderTargetFormat::operator,");
	expect_error<std::invalid_argument>([]{ (void)(RENDER_DEPTH, RGBA); }, "RenderTargetformat::operator,");
	expect_error<std::invalid_argument>([]{ (void)(RENDER_COLOR, DEPTH_COMPONENT); }, "RenderTargetformat::operator,");
	expect_error<std::invalid_argument>([]{ (void)(RENDER_COLOR, BGRA); }, "RenderTargetformat::operator,");
}
