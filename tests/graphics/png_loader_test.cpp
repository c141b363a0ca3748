// Tests of PNG decoding: layouts, row order, interlacing and damaged data.
#include <gtest/gtest.h>

#include <stdexcept>
#include "graphics/bad_image_data.h"
#include "graphics/png_loader.h"
#include "graphics/unsupported_image_format.h"
#include "image_fixtures.h"

using namespace Vyn;
using namespace Vyn::Graphics;
using namespace Vyn::Graphics::Test;

namespace {

template<typename E>
std::string failure(const std::string& bytes)
{
	return failure_message<E>([&] { decode(bytes); });
}

} // namespace

TEST(PngLoader, LayoutsAreKeptAndRowsStoredBottomUp)
{
	// Stride is width times bytes per pixel with no padding: 5×1, 3×2, 3×3 and 3×4.
	struct Case { const char* file; PixelFormat format; unsigned width; unsigned stride; };
	const Case cases[] = {
		{ "grey_5x2.png", LUMINANCE, 5, 5 },
		{ "grey_alpha_3x2.png", LUMINANCE_ALPHA, 3, 6 },
		{ "rgb_3x2.png", RGB, 3, 9 },
		{ "rgba_3x2.png", RGBA, 3, 12 }
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.file);
		Image image = decode(read_fixture(c.file));
		EXPECT_EQ(image.format, c.format);
		EXPECT_EQ(image.width, c.width);
		EXPECT_EQ(image.height, 2u);
		EXPECT_EQ(image.stride, c.stride);
		// File rows A, B: B is the bottom row.
		EXPECT_EQ(image_row(image, 0), counting_row(1, c.stride));
		EXPECT_EQ(image_row(image, 1), counting_row(0, c.stride));
	}
}

TEST(PngLoader, PaletteImagesGiveRawIndices)
{
	Image image = decode(read_fixture("palette_3x2.png"));
	EXPECT_EQ(image.format, COLOR_INDEX);
	EXPECT_EQ(image.stride, 3u);
	EXPECT_EQ(image_row(image, 0), "\7\6\5");
	// Palette indices come through unmapped, and as with the other layouts the file's bottom row
	// is stored first.
	EXPECT_EQ(image_row(image, 1), std::string("\0\1\2", 3));
}

TEST(PngLoader, InterlacedImageEqualsItsPlainTwin)
{
	Image plain = decode(read_fixture("rgba_13x11.png"));
	Image interlaced = decode(read_fixture("rgba_13x11_interlaced.png"));
	// 13 pixels of 4 bytes give 52.
	ASSERT_EQ(interlaced.stride, 52u);
	ASSERT_EQ(interlaced.height, 11u);
	// In the last check, with 11 rows stored bottom-up, file row 0 is stored row 10; offset 4 is
	// pixel x = 1 and +1 is component c = 1, so the byte is 1 × 17 + 1 × 53 = 70.
	for(unsigned row=0; row<11; ++row)
		EXPECT_EQ(image_row(interlaced, row), image_row(plain, row)) << "row " << row;
	// The top row of the picture: x × 17 + c × 53 at y = 0.
	EXPECT_EQ(interlaced.data[10*52+4+1], 17+53);
}

TEST(PngLoader, OnlyEightBitSamples)
{
	// A 16-bit and a 4-bit image both fail the same depth check.
	EXPECT_EQ(failure<unsupported_image_format>(read_fixture("rgb16_2x2.png")), "depth!=8");
	EXPECT_EQ(failure<unsupported_image_format>(read_fixture("grey4_4x2.png")), "depth!=8");
}

TEST(PngLoader, DamagedDataCarriesTheMessage)
{
	const std::string good = read_fixture("grey_5x2.png");
	std::string bad_crc = good;
	bad_crc[29] ^= 1;  // in the IHDR checksum
	EXPECT_EQ(failure<bad_image_data>(bad_crc), "IHDR: CRC error");

	// The first 50 bytes alone end the stream early.
	EXPECT_EQ(failure<bad_image_data>(good.substr(0, 50)), "premature end of file");
	EXPECT_EQ(failure<bad_image_data>(read_fixture("huge.png")), "image too large");
}

TEST(PngLoader, StreamExceptionsLeaveThroughTheErrorPath)
{
	const std::string data = read_fixture("rgba_13x11.png");
	FailingStream stream(data, 100);
	// The stream's exception surfaces as bad_image_data carrying its message.
	EXPECT_EQ(failure_message<bad_image_data>([&] { load_with<PngLoader>(stream); }), "disk unplugged");
}

TEST(PngLoader, ConsumedSignatureBytes)
{
	const std::string data = read_fixture("grey_5x2.png");
	IO::Memory stream(data.data(), data.size());
	char signature[8];
	stream.read(signature, 8);
	// Telling the loader that 8 signature bytes were already read lets it go on from there; stored
	// row 1 is file row 0.
	EXPECT_EQ(image_row(load_with<PngLoader>(stream, 8u), 1), counting_row(0, 5));

	// More consumed bytes than the 8 of the signature are refused with invalid_argument.
	EXPECT_EQ(failure_message<std::invalid_argument>([&] { PngLoader(stream, 9); }), "PngLoader::PngLoader");
}

TEST(PngLoader, Detect)
{
	EXPECT_TRUE(PngLoader::detect("\x89PNG\r\n\x1a\n"));
	EXPECT_FALSE(PngLoader::detect("\x89PNG\r\n\x1a\r"));
	// detect compares all 8 bytes, so a change in the last one is enough to fail.
	EXPECT_FALSE(PngLoader::detect(std::string(8, '\0')));
}
