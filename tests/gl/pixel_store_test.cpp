/*
 * Checks the unpack parameters of GL::PixelStore: its defaults, the row length and alignment
 * derived from an image's stride, setters on an old context version, and the byte counts that
 * Detail::unpack_size and check_raw_data derive from a store. Most tests create a FakeGLContext
 * before touching the store; the plain default check does without one.
 */
#include "gl/pixel_store.h"

#include <gtest/gtest.h>

#include "gl/detail/raw_data.h"
#include "gl/incompatible_data.h"
#include "gl/unsupported_extension.h"
#include "tests/support/gl_fake_context.h"

namespace {

namespace GL = Vyn::GL;
namespace Graphics = Vyn::Graphics;
using GL::Detail::unpack_size;
using Vyn::Test::FakeGLContext;

// Builds a two-row image whose rows are stride bytes apart; only format, width and stride vary
// between the cases.
Graphics::Image image_of(Graphics::PixelFormat format, unsigned width, unsigned stride)
{
	Graphics::Image image;
	image.format = format;
	image.width = width;
	image.height = 2;
	image.stride = stride;
	return image;
}

TEST(PixelStore, DefaultsAreTheInitialUnpackState)
{
	const GL::PixelStore store;
	EXPECT_EQ(store.get_row_length(), 0u);
	EXPECT_EQ(store.get_image_height(), 0u);
	EXPECT_EQ(store.get_skip_pixels(), 0u);
	EXPECT_EQ(store.get_skip_rows(), 0u);
	EXPECT_EQ(store.get_skip_images(), 0u);
	EXPECT_EQ(store.get_alignment(), 4u);
}

TEST(PixelStore, FromImage)
{
	FakeGLContext context;
	struct Case
	{
		Graphics::PixelFormat format;
		unsigned width;
		unsigned stride;
		unsigned row_length;
		unsigned alignment;
	};
	// Each row expects row length = stride / pixel size and alignment = the largest of 1, 2, 4, 8
	// dividing the stride: RGB stride 9 gives 3 pixels with alignment 1, stride 48 gives 16 pixels
	// with alignment 8, and BGRX stride 12 gives 3 pixels of 4 bytes.
	const Case cases[] = {
		{ Graphics::RGB, 3, 12, 4, 4 },
		{ Graphics::RGB, 3, 9, 3, 1 },
		{ Graphics::RGB, 3, 48, 16, 8 },
		{ Graphics::BGRX, 3, 12, 3, 4 },
		{ Graphics::LUMINANCE, 5, 6, 6, 2 },
		{ Graphics::LUMINANCE_ALPHA, 5, 10, 5, 2 } };
	for(const Case& c: cases)
	{
		SCOPED_TRACE(testing::Message() << c.format << " stride " << c.stride);
		const GL::PixelStore store = GL::PixelStore::from_image(image_of(c.format, c.width, c.stride));
		EXPECT_EQ(store.get_row_length(), c.row_length);
		EXPECT_EQ(store.get_alignment(), c.alignment);
		EXPECT_EQ(store.get_image_height(), 0u);
		EXPECT_EQ(store.get_skip_pixels(), 0u);
		EXPECT_EQ(store.get_skip_rows(), 0u);
	}
}

TEST(PixelStore, SettersStoreWithoutExtensionsTheyDoNotNeed)
{
	FakeGLContext context;
	// On a 1.1 context the source size, the first two skips and the alignment are still accepted.
	context.version = "1.1";
	GL::PixelStore store;
	store.set_source_size(7, 3);
	store.set_skip(1, 2, 0);
	store.set_alignment(8);
	EXPECT_EQ(store.get_row_length(), 7u);
	EXPECT_EQ(store.get_image_height(), 3u);
	EXPECT_EQ(store.get_skip_pixels(), 1u);
	EXPECT_EQ(store.get_skip_rows(), 2u);
	EXPECT_EQ(store.get_alignment(), 8u);

	// Skipping images needs 3-D textures, which 1.1 lacks; nothing changes.
	// (A passed check is kept for the process, so this test alone asks for it.)
	EXPECT_THROW(store.set_skip(3, 4, 5), GL::unsupported_extension);
	EXPECT_EQ(store.get_skip_pixels(), 1u);
	EXPECT_EQ(store.get_skip_images(), 0u);
}

TEST(PixelStore, UnpackSize)
{
	FakeGLContext context;
	const GL::PixelStore tight;
	// Rows of 4 RGB pixels are 12 bytes, of 3 pixels 9 padded to 12.
	EXPECT_EQ(unpack_size(tight, 3, 4, 4, 0), 48u);
	// 21 is one padded row of 12 plus the last row's 9 bytes, which takes no padding; with depth 2
	// one whole image of 24 bytes comes first, giving the 45 below.
	EXPECT_EQ(unpack_size(tight, 3, 3, 2, 0), 21u);
	EXPECT_EQ(unpack_size(tight, 1, 5, 1, 0), 5u);
	// A zero width gives zero bytes whatever the height.
	EXPECT_EQ(unpack_size(tight, 4, 0, 7, 0), 0u);
	// Depth 1 and up: whole images of height rows.
	EXPECT_EQ(unpack_size(tight, 3, 3, 2, 2), 45u);

	GL::PixelStore skipping;
	skipping.set_alignment(1);
	skipping.set_source_size(10, 4);
	skipping.set_skip(2, 1, 0);
	// Row stride 10 pixels of 2 bytes; images of 4 rows.
	EXPECT_EQ(unpack_size(skipping, 2, 3, 2, 0), 20u*2+(2+3)*2);
	// Depth 2 adds one whole image of 4 rows, 80 bytes, set by the image height given to
	// set_source_size.
	EXPECT_EQ(unpack_size(skipping, 2, 3, 2, 2), 20u*2+(2+3)*2+4*20);
}

TEST(PixelStore, RawDataMustCoverTheLevel)
{
	FakeGLContext context;
	// 47 bytes is one short of four 12-byte RGB rows; the 48-byte string passes.
	const std::string bytes(47, '\0');
	EXPECT_THROW(GL::Detail::check_raw_data(bytes, GL::RGB, 4, 4, 0, "Texture2D::image"), GL::incompatible_data);
	EXPECT_NO_THROW(GL::Detail::check_raw_data(bytes+'x', GL::RGB, 4, 4, 0, "Texture2D::image"));
	try
	{
		GL::Detail::check_raw_data("", GL::LUMINANCE, 1, 1, 1, "Texture3D::image");
		ADD_FAILURE() << "accepted";
	}
	catch(const GL::incompatible_data& error)
	{
		// The error message is exactly the caller name passed in.
		EXPECT_STREQ(error.what(), "Texture3D::image");
	}
}

} // namespace
