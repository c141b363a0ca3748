// Tests of bitmap parsing: row order, pixel depths, header sizes and the failure table.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include "graphics/bad_image_data.h"
#include "graphics/bmp_loader.h"
#include "graphics/unsupported_image_format.h"
#include "image_fixtures.h"

using namespace Vyn;
using namespace Vyn::Graphics;
using namespace Vyn::Graphics::Test;

namespace {

// Positions in a file with a 40-byte header.
constexpr unsigned data_offset_at = 10;
constexpr unsigned header_size_at = 14;
constexpr unsigned width_at = 18;
constexpr unsigned height_at = 22;
constexpr unsigned planes_at = 26;
constexpr unsigned bits_at = 28;
constexpr unsigned compression_at = 30;
// The 14-byte file header plus the 40-byte info header, 14+40 = 54, put the first row here.
constexpr unsigned pixels_at = 54;

// Takes the bytes by value, so each case patches its own copy, and writes the value little-endian
// over size bytes. For example, 'B'|'X'<<8 with size 2 writes B and then X.
std::string patched(std::string bytes, unsigned offset, std::uint32_t value, unsigned size = 4)
{
	for(unsigned i=0; i<size; ++i)
		bytes[offset+i] = static_cast<char>(value>>(8*i));
	return bytes;
}

Image load_bmp(const std::string& bytes)
{
	IO::Memory stream(bytes.data(), bytes.size());
	return load_with<BmpLoader>(stream);
}

} // namespace

TEST(BmpLoader, RowsAreStoredBottomUpWithTheirPadding)
{
	const std::string bottom_up = read_fixture("bgr24_3x2.bmp");
	Image image = load_bmp(bottom_up);
	EXPECT_EQ(image.format, BGR);
	EXPECT_EQ(image.width, 3u);
	EXPECT_EQ(image.height, 2u);
	// Three 3-byte pixels make 9 bytes, padded to the next multiple of 4: 12.
	EXPECT_EQ(image.stride, 12u);
	EXPECT_EQ(image_row(image, 0), bottom_up.substr(pixels_at, 12));
	EXPECT_EQ(image_row(image, 1), bottom_up.substr(pixels_at+12, 12));

	const std::string top_down = read_fixture("bgr24_3x2_top_down.bmp");
	image = load_bmp(top_down);
	EXPECT_EQ(image.height, 2u);
	// A negative stored height marks top-down rows. The loader reports height 2 and reverses the
	// rows, so the first stored row becomes image row 1.
	EXPECT_EQ(image_row(image, 1), top_down.substr(pixels_at, 12));
	EXPECT_EQ(image_row(image, 0), top_down.substr(pixels_at+12, 12));
}

TEST(BmpLoader, PixelDepthsAndHeaderSizes)
{
	struct Case { const char* file; PixelFormat format; unsigned width; unsigned height; unsigned stride; unsigned pixels_at; };
	// Each case gives where its rows start, so a colour table or a header longer than 40 bytes
	// must be skipped first. index8's 5 one-byte pixels pad to 8.
	const Case cases[] = {
		{ "bgrx32_3x2.bmp", BGRX, 3, 2, 12, 54 },
		// The 1024-byte colour table is skipped as the gap.
		{ "index8_5x3.bmp", COLOR_INDEX, 5, 3, 8, 54+1024 },
		{ "bgr24_v5_header.bmp", BGR, 3, 2, 12, 14+124 },
		// Read to 124 bytes, the last 4 skipped with the gap.
		{ "bgr24_128_header.bmp", BGR, 3, 2, 12, 14+128 }
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.file);
		const std::string bytes = read_fixture(c.file);
		Image image = decode(bytes);
		EXPECT_EQ(image.format, c.format);
		EXPECT_EQ(image.width, c.width);
		EXPECT_EQ(image.height, c.height);
		EXPECT_EQ(image.stride, c.stride);
		for(unsigned row=0; row<c.height; ++row)
			EXPECT_EQ(image_row(image, row), bytes.substr(c.pixels_at+row*c.stride, c.stride)) << "row " << row;
	}
}

TEST(BmpLoader, FailureTable)
{
	const std::string good = read_fixture("bgr24_3x2.bmp");
	struct Case { const char* what; std::string bytes; bool unsupported; const char* message; };
	// The cuts fall inside the 54 header bytes (30) and inside the rows (70 < 54+24). Header size
	// 12 is the old core header. Only 8, 24 and 32 bits load. INT_MIN has no positive counterpart,
	// INT_MAX pixels of 32 bits overflow 32 bits, and 1<<30 rows of 12 bytes pass the size limit.
	const Case cases[] = {
		{ "cut in the header", good.substr(0, 30), false, "premature end of file" },
		{ "cut in the rows", good.substr(0, 70), false, "premature end of file" },
		{ "offset inside the headers", patched(good, data_offset_at, 20), false, "premature end of file" },
		{ "gap beyond the end", patched(good, data_offset_at, 100), false, "premature end of file" },
		{ "magic", patched(good, 0, 'B'|'X'<<8, 2), false, "bitmap header mismatch" },
		{ "core header", patched(good, header_size_at, 12), false, "DIB header too short (very old bmp file?)" },
		{ "planes", patched(good, planes_at, 2, 2), false, "color_planes!=1" },
		{ "run-length", patched(good, compression_at, 1), true, "compression not supported" },
		{ "bit fields", patched(good, compression_at, 3), true, "compression not supported" },
		{ "1 bit", patched(good, bits_at, 1, 2), true, "bits per pixel value not supported" },
		{ "4 bits", patched(good, bits_at, 4, 2), true, "bits per pixel value not supported" },
		{ "16 bits", patched(good, bits_at, 16, 2), true, "bits per pixel value not supported" },
		{ "negative width", patched(good, width_at, -3), false, "invalid image size" },
		{ "height INT_MIN", patched(good, height_at, INT_MIN), false, "invalid image size" },
		{ "width × bits beyond 32 bits", patched(patched(good, width_at, INT_MAX), bits_at, 32, 2), false, "image too large" },
		{ "stride × height beyond the limit", patched(good, height_at, 1<<30), false, "image too large" }
	};
	// A case that decodes fails the test, and an exception of any other type escapes and fails it
	// too. The bool says which of the two types is expected.
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.what);
		try
		{
			load_bmp(c.bytes);
			ADD_FAILURE() << "decoded";
		}
		catch(const bad_image_data& error)
		{
			EXPECT_FALSE(c.unsupported);
			EXPECT_STREQ(error.what(), c.message);
		}
		catch(const unsupported_image_format& error)
		{
			EXPECT_TRUE(c.unsupported);
			EXPECT_STREQ(error.what(), c.message);
		}
	}
}

// A forged height must not turn into a loop over billions of empty rows.
TEST(BmpLoader, ZeroWidthImagesHaveNoRowsToRead)
{
	// Height INT_MIN+1 is top-down and negates to INT_MAX, while width 0 gives stride 0, so there
	// are no row bytes to read.
	const std::string top_down = patched(patched(read_fixture("bgr24_3x2.bmp"), width_at, 0), height_at, INT_MIN+1);
	Image image = load_bmp(top_down);
	EXPECT_EQ(image.width, 0u);
	EXPECT_EQ(image.height, unsigned(INT_MAX));
	EXPECT_EQ(image.stride, 0u);
}

TEST(BmpLoader, ConsumedSignatureBytesAreNotExamined)
{
	const std::string bytes = read_fixture("bgr24_3x2.bmp");
	IO::Memory stream(bytes.data(), bytes.size());
	// The caller has already consumed the two signature bytes and tells the loader so, and the
	// loader then reads on from the stream's position.
	char magic[2];
	stream.read(magic, 2);
	EXPECT_EQ(image_row(load_with<BmpLoader>(stream, 2u), 0), bytes.substr(pixels_at, 12));

	// The test expects 10 consumed bytes to be accepted and 11 to be refused.
	EXPECT_NO_THROW(BmpLoader(stream, 10));
	EXPECT_EQ(failure_message<std::invalid_argument>([&] { BmpLoader(stream, 11); }), "BmpLoader::BmpLoader");
}

TEST(BmpLoader, DetectsTheMagicWhateverFollows)
{
	// Only the first two bytes matter. The explicit length keeps the NUL bytes in the string.
	EXPECT_TRUE(BmpLoader::detect(std::string("BM\xff\0\0\0\0\0", 8)));
	EXPECT_FALSE(BmpLoader::detect("B"));
	EXPECT_FALSE(BmpLoader::detect("MB"));
}
