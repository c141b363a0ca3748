// Tests of image values: copying, assignment and the size limit.
#include <gtest/gtest.h>

#include <cstring>
#include "graphics/bad_image_data.h"
#include "graphics/image.h"
#include "image_fixtures.h"

using namespace Vyn::Graphics;
using namespace Vyn::Graphics::Test;

namespace {

Image make_image(unsigned width, unsigned height, unsigned char first)
{
	Image image;
	image.format = LUMINANCE_ALPHA;
	image.width = width;
	image.height = height;
	// The stride leaves one padding byte after the two-byte pixels of each row, so a copy has to
	// take stride times height bytes.
	image.stride = width*2+1;
	image.data.reset(new unsigned char[image.stride*height]);
	// Bytes count up from first, wrapping modulo 256.
	for(unsigned i=0; i<image.stride*height; ++i)
		image.data[i] = first+i;
	return image;
}

void expect_same(const Image& copy, const Image& original)
{
	EXPECT_EQ(copy.format, original.format);
	EXPECT_EQ(copy.width, original.width);
	EXPECT_EQ(copy.height, original.height);
	EXPECT_EQ(copy.stride, original.stride);
	ASSERT_NE(copy.data, nullptr);
	// The buffers must differ: a copy owns pixels of its own.
	EXPECT_NE(copy.data.get(), original.data.get());
	EXPECT_EQ(std::memcmp(copy.data.get(), original.data.get(), original.stride*original.height), 0);
}

} // namespace

TEST(Image, CopiesDuplicateThePixels)
{
	const Image original = make_image(3, 4, 10);
	Image copy(original);
	expect_same(copy, original);

	Image target = make_image(1, 1, 99);
	target = original;
	expect_same(target, original);

	// Assigning a default image brings back RGB, stride 0 and no buffer.
	target = Image();
	EXPECT_EQ(target.format, RGB);
	EXPECT_EQ(target.stride, 0u);
	EXPECT_EQ(target.data, nullptr);
}

TEST(Image, SelfAssignmentKeepsThePixels)
{
	Image image = make_image(2, 2, 1);
	const Image& same = image;
	image = same;
	ASSERT_NE(image.data, nullptr);
	// Byte 4 holds first plus 4, that is 5.
	EXPECT_EQ(image.data[4], 5);
}

TEST(Image, CopyRefusesSizesBeyondTheLimit)
{
	Image image = make_image(1, 1, 0);
	// Fields that claim more than 4 GiB must not turn into a wrapped copy size.
	image.stride = 1u<<20;
	image.height = 1u<<12;
	// 2^20 × 2^12 is 2^32, which a 32-bit unsigned product turns into 0; the copy must throw
	// bad_image_data rather than allocate that.
	EXPECT_THROW(Image copy(image), bad_image_data);
}
