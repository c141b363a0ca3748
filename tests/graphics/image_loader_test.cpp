// Tests of the loader registry: recognition, ordering, rewinding and the failure messages.
#include <gtest/gtest.h>

#include <memory>
#include "graphics/bmp_loader.h"
#include "graphics/detail/image_loader_choice.h"
#include "graphics/jpeg_loader.h"
#include "graphics/png_loader.h"
#include "graphics/unsupported_image_format.h"
#include "image_fixtures.h"
#include "io/stream_errors.h"

using namespace Vyn;
using namespace Vyn::Graphics;
using namespace Vyn::Graphics::Test;

namespace {

// Test loaders for data starting with "FAKE", registered in this order with
// equal signature sizes.
class FakeLoader: public ImageLoader
{
public:
	explicit FakeLoader(char n): name(n) { }
	void load(Image&) override { }
	const char name;
};

// Declared at namespace scope, fake_a and fake_b are built before any test runs, A before B, and
// sit in the registry between the size 3 and size 8 loaders.
class FakeRegistration: public ImageLoader::RegisterBase
{
public:
	explicit FakeRegistration(char n): name(n) { }
	unsigned get_signature_size() const override { return 4; }
	bool detect(const std::string& signature) const override { return signature.compare(0, 4, "FAKE")==0; }
	// Returning nullptr declines the data even though detect accepted it.
	ImageLoader* create(IO::Seekable&) const override { return declines ? nullptr : new FakeLoader(name); }

	const char name;
	bool declines = false;
};

FakeRegistration fake_a('A');
FakeRegistration fake_b('B');

char fake_chosen_for(const std::string& data)
{
	IO::Memory stream(data.data(), data.size());
	std::unique_ptr<ImageLoader> loader(ImageLoader::open_io(stream));
	// The reference dynamic_cast throws std::bad_cast if a loader other than a FakeLoader was
	// chosen.
	return dynamic_cast<FakeLoader&>(*loader).name;
}

std::string unrecognised_message(const std::string& data)
{
	IO::Memory stream(data.data(), data.size());
	return failure_message<unsupported_image_format>([&] { delete ImageLoader::open_io(stream); });
}

} // namespace

TEST(ImageLoader, UnrecognisedDataIsNamedByTheBytesRead)
{
	// Each byte read appears as two uppercase hex digits separated by spaces; an empty stream
	// gives an empty message.
	EXPECT_EQ(unrecognised_message(std::string("\x47\x49\x46\x38\x39", 5)), "47 49 46 38 39");
	EXPECT_EQ(unrecognised_message(""), "");
	EXPECT_EQ(unrecognised_message(std::string("\x00\xff\x0a", 3)), "00 FF 0A");
	// Only the largest signature size is read.
	EXPECT_EQ(unrecognised_message("0123456789"), "30 31 32 33 34 35 36 37");
}

TEST(ImageLoader, NoRegisteredLoaders)
{
	// An empty registry fails with its own message instead of a byte dump.
	ImageLoader::Registry empty;
	IO::Memory stream("BM", 2);
	EXPECT_EQ(failure_message<unsupported_image_format>([&] { Detail::choose_image_loader(empty, stream); }), "no loaders");
}

TEST(ImageLoader, ShortStreamsArePaddedForEveryLoader)
{
	// Two bytes are shorter than the largest signature of 8, yet the stream still reaches the BMP
	// detector, and three bytes reach the JPEG one.
	IO::Memory bmp("BM", 2);
	std::unique_ptr<ImageLoader> loader(ImageLoader::open_io(bmp));
	EXPECT_NE(dynamic_cast<BmpLoader*>(loader.get()), nullptr);

	IO::Memory jpeg("\xFF\xD8\xFF", 3);
	loader.reset(ImageLoader::open_io(jpeg));
	EXPECT_NE(dynamic_cast<JpegLoader*>(loader.get()), nullptr);
}

TEST(ImageLoader, RegistryIsSortedBySignatureSizeOnFirstUse)
{
	IO::Memory stream("BM", 2);
	// The first open_io sorts the registry, which is why one runs before the registry is
	// inspected.
	delete ImageLoader::open_io(stream);

	const ImageLoader::Registry& registry = ImageLoader::get_registered_loaders();
	EXPECT_FALSE(registry.unsorted);
	std::vector<unsigned> sizes;
	for(const ImageLoader::RegisterBase* entry: registry.loaders)
		sizes.push_back(entry->get_signature_size());
	// BMP, JPEG, the two test loaders, PNG.
	EXPECT_EQ(sizes, (std::vector<unsigned>{ 2, 3, 4, 4, 8 }));
}

TEST(ImageLoader, EqualSignatureSizesKeepRegistrationOrder)
{
	EXPECT_EQ(fake_chosen_for("FAKE"), 'A');
	// A class that detects the data but makes no loader passes it on.
	fake_a.declines = true;
	EXPECT_EQ(fake_chosen_for("FAKE image"), 'B');
	fake_b.declines = true;
	EXPECT_EQ(unrecognised_message("FAKE"), "46 41 4B 45");
	// The registrations are globals shared by every test, so their flags are put back for later
	// tests.
	fake_a.declines = fake_b.declines = false;
}

TEST(ImageLoader, StreamIsRewoundForTheDecoder)
{
	const std::string data = read_fixture("stripes_16x20.jpg");
	IO::Memory stream(data.data(), data.size());
	std::unique_ptr<ImageLoader> loader(ImageLoader::open_io(stream));
	// Detection reads the signature, and the stream is back at 0 so the decoder sees the whole
	// file.
	EXPECT_EQ(stream.tell(), 0);
	EXPECT_NE(dynamic_cast<JpegLoader*>(loader.get()), nullptr);
	Image image;
	image.load(*loader);
	EXPECT_EQ(image.height, 20u);
}

TEST(ImageLoader, OpenFileNamesTheFileInFailures)
{
	const std::string name = fixture_path("not_image.gif");
	// open_file puts the file name and ": " in front of the byte dump.
	EXPECT_EQ(failure_message<unsupported_image_format>([&] { delete ImageLoader::open_file(name); }),
		name+": 47 49 46 38 39 61 01 00");
	EXPECT_THROW(delete ImageLoader::open_file(fixture_path("missing.png")), IO::file_not_found);
}

TEST(ImageLoader, EveryFormatLoadsFromAFile)
{
	struct Case { const char* file; PixelFormat format; unsigned width; unsigned height; };
	// BMP data comes out as BGR while the JPEG fixture comes out as RGB.
	const Case cases[] = {
		{ "bgr24_3x2.bmp", BGR, 3, 2 },
		{ "grey_5x2.png", LUMINANCE, 5, 2 },
		{ "colour_100x50.jpg", RGB, 100, 50 }
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.file);
		Image image;
		image.load_file(fixture_path(c.file));
		EXPECT_EQ(image.format, c.format);
		EXPECT_EQ(image.width, c.width);
		EXPECT_EQ(image.height, c.height);
		ASSERT_NE(image.data, nullptr);
	}
}
