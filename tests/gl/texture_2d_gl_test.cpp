// One- and two-dimensional textures: storage, level uploads read back, images
// and the data-file loaders.
#include "gl/texture_2d.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "datafile/builtin_source.h"
#include "datafile/exceptions.h"
#include "datafile/parser.h"
#include "gl/extensions.h"
#include "gl/incompatible_data.h"
#include "gl/invalid_operation.h"
#include "gl/pixel_store.h"
#include "gl/resources.h"
#include "gl/texture_1d.h"
#include "io/memory.h"
#include "io/stream_errors.h"
#include "strings/utils.h"
#include "tests/gl/texture_probe.h"
#include "tests/io/temp_dir.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
namespace Graphics = Vyn::Graphics;
using namespace Vyn::Test;
using Bytes = std::vector<unsigned char>;
using Texture2DGLTest = GLTest;

// The parser's source name "texture.tex2d" is the location prefix that the expected error messages
// below begin with.
template<typename Loader>
void load_text(Loader& loader, const std::string& text)
{
	Vyn::IO::Memory stream(text.data(), text.size());
	Vyn::DataFile::Parser parser(stream, "texture.tex2d");
	loader.load(parser);
}

// The located message of the error the text raises, or "no error".
template<typename Loader>
std::string load_error(Loader& loader, const std::string& text)
{
	// Only data_error is caught, so any other exception escapes and fails the test instead of
	// being compared.
	try
	{
		load_text(loader, text);
	}
	catch(const Vyn::DataFile::data_error& error)
	{
		return error.what();
	}
	return "no error";
}

// The escaped form of bytes inside a data-file string.
std::string quoted(const Bytes& bytes)
{
	// Wrapping the escaped bytes in quotes lets arbitrary pixel bytes be written as the argument
	// of raw_data or image_data.
	return "\""+Vyn::c_escape(std::string(bytes.begin(), bytes.end()), true)+"\"";
}

// Only the named Exception type is caught; an error of another type escapes rather than comparing
// as a message.
template<typename Exception, typename F>
std::string error_of(F f)
{
	try
	{
		f();
	}
	catch(const Exception& error)
	{
		return error.what();
	}
	return "no error";
}

// 256 × 64 gives a chain of 9 levels, because 256 halves eight times to 1. A request for 20 levels
// is cut down to 9, 3 stays 3, 1 × 1 has one level, and 3 × 2 has two (3 × 2, then 1 × 1). The
// last valid index for allocate is levels−1.
TEST_F(Texture2DGLTest, StorageLevels)
{
	struct Case
	{
		unsigned width, height, levels_asked, levels;
	};
	for(const Case& c: { Case{ 256, 64, 0, 9 }, Case{ 256, 64, 20, 9 }, Case{ 256, 64, 3, 3 }, Case{ 1, 1, 0, 1 },
			Case{ 3, 2, 0, 2 } })
	{
		GL::Texture2D texture;
		texture.storage(GL::RGBA, c.width, c.height, c.levels_asked);
		texture.allocate(c.levels-1);
		EXPECT_EQ(error_of<std::invalid_argument>([&] { texture.allocate(c.levels); }), "Texture2D::allocate");
	}

	GL::Texture2D texture;
	// Before storage, image and allocate raise invalid_operation.
	EXPECT_EQ(error_of<GL::invalid_operation>([&] { texture.image(0, GL::RGBA, GL::UNSIGNED_BYTE, nullptr); }),
		"Texture2D::image");
	EXPECT_EQ(error_of<GL::invalid_operation>([&] { texture.allocate(0); }), "Texture2D::allocate");
	// A zero width raises invalid_argument, while a second storage call on a texture that already
	// has storage raises invalid_operation.
	EXPECT_EQ(error_of<std::invalid_argument>([&] { texture.storage(GL::RGBA, 0, 4, 0); }), "Texture2D::storage");
	texture.storage(GL::RGBA, 256, 64, 0);
	EXPECT_EQ(error_of<GL::invalid_operation>([&] { texture.storage(GL::RGBA, 256, 64, 0); }), "Texture2D::storage");
	EXPECT_EQ(texture.get_n_levels(), 9u);
	// The size counts only level 0, at 4 bytes per RGBA texel: 256·64·4 = 65536.
	EXPECT_EQ(texture.get_data_size(), 256u*64*4);

	unsigned width = 0, height = 0;
	// Level 9 lies past the 9-level chain (indices 0 to 8), so both sizes come back 0.
	texture.get_level_size(9, width, height);
	EXPECT_EQ(width, 0u);
	EXPECT_EQ(height, 0u);
	// Level 7 is 256>>7 = 2 wide; 64>>7 is 0, which is held at 1.
	texture.get_level_size(7, width, height);
	EXPECT_EQ(width, 2u);
	EXPECT_EQ(height, 1u);
}

TEST_F(Texture2DGLTest, LevelsAndRectanglesReadBack)
{
	GL::Texture2D texture;
	texture.storage(GL::RGBA, 4, 4, 0);
	const Bytes level0 = counting_bytes(64);
	texture.image(0, GL::RGBA, GL::UNSIGNED_BYTE, level0.data());
	EXPECT_EQ(read_level(texture, 0, GL_RGBA, 64), level0);

	// Level 1 of a 4 × 4 texture is 2 × 2, which is 16 RGBA bytes.
	const Bytes level1 = counting_bytes(16, 100);
	texture.image(1, GL::RGBA, GL::UNSIGNED_BYTE, level1.data());
	EXPECT_EQ(read_level(texture, 1, GL_RGBA, 16), level1);

	// A 2 × 1 rectangle at (1, 2) of level 0.
	const Bytes patch(8, 255);
	texture.sub_image(0, 1, 2, 2, 1, GL::RGBA, GL::UNSIGNED_BYTE, patch.data());
	Bytes expected = level0;
	// Row 2, texels 1 and 2 of a 4-texel row start at byte (2·4+1)·4 = 36 and end before byte 44.
	std::fill(expected.begin()+(2*4+1)*4, expected.begin()+(2*4+3)*4, 255);
	EXPECT_EQ(read_level(texture, 0, GL_RGBA, 64), expected);
	expect_no_gl_error("uploads");
}

TEST_F(Texture2DGLTest, ImageDefinesStorageAndUploadsPaddedRows)
{
	// RGB rows of 3 pixels padded to 12 bytes, the last of each row filler.
	const Graphics::Image image = counting_image(Graphics::RGB, 3, 2, 12);
	// The upload must restore the pixel store that was current before it, which is checked after
	// reading back.
	const GL::PixelStore* store_before = GL::PixelStore::current();

	GL::Texture2D texture;
	texture.set_filter(GL::LINEAR);
	texture.image(image, false);
	EXPECT_EQ(texture.get_width(), 3u);
	EXPECT_EQ(texture.get_height(), 2u);
	// The 12-byte rows hold 9 bytes of pixels, so the readback is 2 rows of 9 bytes, 18 in all,
	// without the filler.
	EXPECT_EQ(read_level(texture, 0, GL_RGB, 18), packed_rows(image, 3, 0, 2));
	EXPECT_EQ(GL::PixelStore::current(), store_before);
	// One level under a filter without mipmaps.
	EXPECT_EQ(error_of<std::invalid_argument>([&] { texture.allocate(1); }), "Texture2D::allocate");

	// The same size again replaces level 0; another size is refused.
	const Graphics::Image second = counting_image(Graphics::RGB, 3, 2, 12, 50);
	texture.image(second, false);
	EXPECT_EQ(read_level(texture, 0, GL_RGB, 18), packed_rows(second, 3, 0, 2));
	// A 2 × 2 image does not match the 3 × 2 level 0 already defined, so it is refused.
	EXPECT_EQ(error_of<GL::incompatible_data>([&] { texture.image(counting_image(Graphics::RGB, 2, 2, 8), false); }),
		"Texture2D::image");
}

TEST_F(Texture2DGLTest, ImageUnderAMipmapFilter)
{
	const Graphics::Image image = counting_image(Graphics::RGBA, 4, 4, 16);
	GL::Texture2D texture;
	texture.set_filter(GL::LINEAR_MIPMAP_LINEAR);
	texture.image(image, false);
	// Under a mipmap filter the image defines the whole 4 × 4 chain, so levels 0 to 2 exist.
	EXPECT_NO_THROW(texture.allocate(2));

	// Generation is checked only where the driver supports it.
	if(GL::Texture::can_generate_mipmap())
	{
		// A uniform image averages to the same colour on every level.
		Graphics::Image grey = counting_image(Graphics::RGBA, 4, 4, 16);
		std::fill(grey.data.get(), grey.data.get()+64, 77);
		GL::Texture2D generated;
		generated.set_filter(GL::LINEAR_MIPMAP_LINEAR);
		generated.set_generate_mipmap(true);
		{
			[[maybe_unused]] const DriverCacheScope driver_caches;
			generated.image(grey, false);
		}
		// Level 2 of 4 × 4 is a single texel, 4 bytes.
		EXPECT_EQ(read_level(generated, 2, GL_RGBA, 4), Bytes(4, 77));
	}
}

TEST_F(Texture2DGLTest, BgrxImagesStepOverTheFillerByte)
{
	VYN_REQUIRE_GL_EXTENSION(GL::EXT_bgra);
	const Graphics::Image image = counting_image(Graphics::BGRX, 2, 1, 8);
	GL::Texture2D texture;
	texture.set_filter(GL::LINEAR);
	texture.image(image, false);
	// The sized RGB8 format is used only when one of these extensions is present; otherwise the
	// unsized RGB format is used.
	EXPECT_EQ(texture.get_format(), GL::ARB_texture_storage || GL::OES_required_internalformat ? GL::RGB8 : GL::RGB);
	// Counting bytes 0 1 2 3 form B G R X, so the first texel reads back as RGB 2 1 0 and the
	// second as 6 5 4.
	EXPECT_EQ(read_level(texture, 0, GL_RGB, 6), (Bytes{ 2, 1, 0, 6, 5, 4 }));
}

TEST_F(Texture2DGLTest, UnloadDropsTheGLObject)
{
	GL::Texture2D texture;
	texture.set_filter(GL::NEAREST);
	texture.image(counting_image(Graphics::RGBA, 2, 2, 8), false);
	EXPECT_EQ(texture.get_data_size(), 16u);
	texture.bind();

	// unload clears the id and the data size and removes the texture from unit 0; a later bind
	// leaves nothing bound.
	texture.unload();
	EXPECT_EQ(texture.get_id(), 0u);
	EXPECT_EQ(texture.get_data_size(), 0u);
	EXPECT_EQ(GL::Texture::current(0), nullptr);
	texture.bind();
	EXPECT_EQ(GL::Texture::current(0), nullptr);
	EXPECT_EQ(raw_binding(0, GL_TEXTURE_2D), 0u);
}

// Runs a loader's steps as a resource manager would, recording on which thread
// each was asked for (L loading, G GL); all run here on the GL thread.
std::string run_steps(Vyn::GL::Resource::AsyncLoader& loader)
{
	std::string threads;
	bool finished = false;
	// The limit of 8 steps stops a loader that never reports it has finished.
	while(!finished && threads.size()<8)
	{
		threads += loader.needs_main_thread() ? 'G' : 'L';
		finished = loader.step();
	}
	return threads;
}

TEST_F(Texture2DGLTest, AsyncLoaderRunsFourPhases)
{
	const Graphics::Image image = counting_image(Graphics::RGB, 3, 2, 12);
	const std::string bmp = bmp_file(image);
	GL::Resources resources;

	GL::Texture2D texture;
	texture.set_filter(GL::NEAREST);
	for(unsigned round = 0; round<2; ++round)
	{
		SCOPED_TRACE(round ? "after unload" : "first load");
		Vyn::IO::Memory stream(bmp.data(), bmp.size());
		std::unique_ptr<GL::Resource::AsyncLoader> loader(texture.load(stream, &resources));
		// Four steps that alternate between the loading thread and the GL thread. After loading no
		// pixel unpack buffer stays bound, and the second round shows that loading works again
		// after unload.
		EXPECT_EQ(run_steps(*loader), "LGLG");
		EXPECT_EQ(GL::Buffer::current(GL::PIXEL_UNPACK_BUFFER), nullptr);
		EXPECT_EQ(read_level(texture, 0, GL_RGB, 18), packed_rows(image, 3, 0, 2));
		expect_no_gl_error("asynchronous load");
		texture.unload();
	}
}

TEST_F(Texture2DGLTest, LoaderKeywords)
{
	GL::Texture2D texture;
	GL::Texture2D::Loader loader(texture);
	const Bytes pixels = counting_bytes(48);
	load_text(loader, "filter LINEAR_MIPMAP_LINEAR; wrap CLAMP_TO_EDGE; mipmap_levels 2;"
		"storage RGB 4 4; raw_data "+quoted(pixels)+";");
	EXPECT_EQ(texture.get_min_filter(), GL::LINEAR_MIPMAP_LINEAR);
	// The magnification filter gets the non-mipmap part of LINEAR_MIPMAP_LINEAR.
	EXPECT_EQ(texture.get_mag_filter(), GL::LINEAR);
	EXPECT_EQ(texture.get_wrap_t(), GL::CLAMP_TO_EDGE);
	EXPECT_EQ(texture.get_mipmap_levels(), 2u);
	EXPECT_EQ(texture.get_width(), 4u);
	EXPECT_EQ(read_level(texture, 0, GL_RGB, 48), pixels);

	// Fewer bytes than level 0 under the unpack state are refused before any upload.
	GL::Texture2D short_texture;
	GL::Texture2D::Loader short_loader(short_texture);
	// 47 bytes fall one short of 48. The storage stays recorded as 48 bytes, but level 0 is never
	// defined, so its width reads 0.
	EXPECT_EQ(load_error(short_loader, "storage RGB 4 4; raw_data "+quoted(counting_bytes(47))+";"),
		"texture.tex2d:1: Vyn::GL::incompatible_data (Texture2D::image)");
	EXPECT_EQ(short_texture.get_data_size(), 4u*4*3);
	EXPECT_EQ(level_width(short_texture, 0), 0);

	// external_image needs a collection, and this loader was made without one.
	EXPECT_EQ(load_error(loader, "external_image \"a.bmp\";"),
		"texture.tex2d:1: Vyn::DataFile::no_collection (Vyn::GL::Texture)");
}

TEST_F(Texture2DGLTest, LoaderImagesFromACollection)
{
	const Graphics::Image image = counting_image(Graphics::RGB, 2, 2, 8);
	const std::string bmp = bmp_file(image);
	Vyn::DataFile::BuiltinSource source;
	source.add_object("picture.bmp", bmp.data(), bmp.size());
	GL::Resources resources;
	resources.add_source(source);

	GL::Texture2D texture;
	GL::Texture2D::Loader loader(texture, resources);
	load_text(loader, "filter NEAREST; external_image \"picture.bmp\";");
	EXPECT_EQ(read_level(texture, 0, GL_RGB, 12), packed_rows(image, 3, 0, 2));
	EXPECT_EQ(load_error(loader, "external_image \"none.bmp\";"),
		"texture.tex2d:1: Vyn::IO::file_not_found (none.bmp)");

	// Images as sRGB: the collection's setting, taken when the loader is made.
	VYN_REQUIRE_GL_EXTENSION(GL::EXT_texture_sRGB);
	resources.set_images_srgb(true);
	GL::Texture2D srgb;
	GL::Texture2D::Loader srgb_loader(srgb, resources);
	load_text(srgb_loader, "filter NEAREST; image_data "+quoted(Bytes(bmp.begin(), bmp.end()))+";");
	// The base format stays RGB while the unsized format is an sRGB variant.
	EXPECT_EQ(GL::get_base_pixelformat(srgb.get_format()), GL::RGB);
	EXPECT_NE(GL::get_unsized_pixelformat(srgb.get_format()), GL::RGB);
}

TEST_F(Texture2DGLTest, OneDimensional)
{
	GL::Texture1D texture;
	texture.set_filter(GL::NEAREST);
	const Graphics::Image row = counting_image(Graphics::RGB, 3, 1, 9);
	texture.image(row, false);
	EXPECT_EQ(texture.get_width(), 3u);
	EXPECT_EQ(read_level(texture, 0, GL_RGB, 9), packed_rows(row, 3, 0, 1));
	// A 1D texture takes one row; two rows are refused.
	EXPECT_EQ(error_of<GL::incompatible_data>([&] { texture.image(counting_image(Graphics::RGB, 3, 2, 12), false); }),
		"Texture1D::image");

	GL::Texture1D stored;
	GL::Texture1D::Loader loader(stored);
	const Bytes pixels = counting_bytes(16);
	load_text(loader, "storage RGBA 4; raw_data "+quoted(pixels)+";");
	// Width 4 gives levels of width 4, 2 and 1.
	EXPECT_EQ(stored.get_n_levels(), 3u);
	EXPECT_EQ(stored.get_level_size(2), 1u);
	EXPECT_EQ(read_level(stored, 0, GL_RGBA, 16), pixels);
	// One texel at x = 1 covers bytes 4 to 7, so byte 5 becomes 9.
	stored.sub_image(0, 1, 1, GL::RGBA, GL::UNSIGNED_BYTE, Bytes(4, 9).data());
	EXPECT_EQ(read_level(stored, 0, GL_RGBA, 16)[5], 9);
	// "abc" is 3 bytes, short of the 16 that level 0 needs.
	EXPECT_EQ(load_error(loader, "raw_data \"abc\";"), "texture.tex2d:1: Vyn::GL::incompatible_data (Texture1D::image)");
}

} // namespace
