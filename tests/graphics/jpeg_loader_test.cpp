// Tests of JPEG decoding: RGB output, row order, skipping and damaged data.
#include <gtest/gtest.h>

#include <cstdlib>
#include "graphics/bad_image_data.h"
#include "graphics/jpeg_loader.h"
#include "graphics/unsupported_image_format.h"
#include "image_fixtures.h"

using namespace Vyn;
using namespace Vyn::Graphics;
using namespace Vyn::Graphics::Test;

namespace {

struct Colour { int r, g, b; };

// The stripes fixture, top to bottom: 8 red rows, 8 green rows, 4 blue rows.
const Colour red = { 200, 30, 30 };
const Colour green = { 30, 200, 30 };
const Colour blue = { 30, 30, 200 };

void expect_row_colour(const Image& image, unsigned row, Colour colour)
{
	const unsigned char* pixel = image.data.get()+row*image.stride;
	for(unsigned x=0; x<image.width; ++x, pixel+=3)
	{
		EXPECT_NEAR(pixel[0], colour.r, 4) << "row " << row << " x " << x;
		EXPECT_NEAR(pixel[1], colour.g, 4) << "row " << row << " x " << x;
		EXPECT_NEAR(pixel[2], colour.b, 4) << "row " << row << " x " << x;
	}
}

void expect_stripes(const Image& image)
{
	ASSERT_EQ(image.format, RGB);
	ASSERT_EQ(image.width, 16u);
	ASSERT_EQ(image.height, 20u);
	ASSERT_EQ(image.stride, 48u);
	for(unsigned row=0; row<20; ++row)
		expect_row_colour(image, row, row<4 ? blue : row<12 ? green : red);
}

std::string failure(const std::string& bytes)
{
	return failure_message<bad_image_data>([&] { decode(bytes); });
}

} // namespace

TEST(JpegLoader, ColourImageIsUnpaddedRgb)
{
	Image image = decode(read_fixture("colour_100x50.jpg"));
	EXPECT_EQ(image.format, RGB);
	EXPECT_EQ(image.width, 100u);
	EXPECT_EQ(image.height, 50u);
	EXPECT_EQ(image.stride, 300u);
}

// 20 rows arrive in batches of 8, 8 and 4, each placed from the top of the image down.
TEST(JpegLoader, RowsAreStoredBottomUp)
{
	for(const char* file: { "stripes_16x20.jpg", "progressive_16x20.jpg" })
	{
		SCOPED_TRACE(file);
		expect_stripes(decode(read_fixture(file)));
	}
}

TEST(JpegLoader, GreyImageGivesEqualComponents)
{
	Image image = decode(read_fixture("grey_16x20.jpg"));
	ASSERT_EQ(image.format, RGB);
	ASSERT_EQ(image.stride, 48u);
	for(unsigned i=0; i<48*20; i+=3)
	{
		EXPECT_EQ(image.data[i], image.data[i+1]);
		EXPECT_EQ(image.data[i], image.data[i+2]);
	}
}

TEST(JpegLoader, LongSegmentsAreSkippedBySeeking)
{
	const std::string data = read_fixture("comment_16x20.jpg");
	expect_stripes(decode(data));
	// Cut inside the comment: the skip stops at the end and the next refill fails.
	EXPECT_EQ(failure(data.substr(0, 6000)), "Premature end of input file");
}

TEST(JpegLoader, DamagedDataIsBadImageData)
{
	const std::string stripes = read_fixture("stripes_16x20.jpg");
	EXPECT_EQ(failure(stripes.substr(0, stripes.size()-40)), "Premature end of input file");
	EXPECT_EQ(failure(read_fixture("huge.jpg")), "image too large");
}

// Valid images in a colour space libjpeg does not convert to RGB.
TEST(JpegLoader, FourComponentImagesAreUnsupportedFormats)
{
	const struct { const char* file; const char* message; } cases[] = {
		{ "cmyk_16x20.jpg", "CMYK color space not supported" },
		{ "ycck_16x20.jpg", "YCCK color space not supported" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.file);
		const std::string data = read_fixture(c.file);
		EXPECT_EQ(failure_message<unsupported_image_format>([&] { decode(data); }), c.message);
	}
}

TEST(JpegLoader, StreamExceptionsLeaveThroughTheErrorPath)
{
	const std::string data = read_fixture("comment_16x20.jpg");
	// Before the first refill, after the skip, inside the frame.
	for(std::size_t good: { 0, 4096, 4200 })
	{
		SCOPED_TRACE(good);
		FailingStream stream(data, good);
		EXPECT_EQ(failure_message<bad_image_data>([&] { load_with<JpegLoader>(stream); }), "disk unplugged");
	}
}

TEST(JpegLoader, Detect)
{
	EXPECT_TRUE(JpegLoader::detect("\xFF\xD8\xFF\xE0"));
	EXPECT_FALSE(JpegLoader::detect("\xFF\xD8"));
	EXPECT_FALSE(JpegLoader::detect("\xFF\xD8\xFE"));
}
