// Three-dimensional and array textures: level chains, images divided into
// slices or layers, uploads read back and the loaders.
#include "gl/texture_3d.h"

#include <stdexcept>
#include <string>

#include "core/demangle.h"
#include "datafile/builtin_source.h"
#include "datafile/exceptions.h"
#include "datafile/parser.h"
#include "gl/extensions.h"
#include "gl/incompatible_data.h"
#include "gl/invalid_operation.h"
#include "gl/resources.h"
#include "gl/texture_2d_array.h"
#include "io/memory.h"
#include "strings/utils.h"
#include "tests/gl/texture_probe.h"
#include "tests/io/temp_dir.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
namespace Graphics = Vyn::Graphics;
using namespace Vyn::Test;
using Bytes = std::vector<unsigned char>;
using Texture3DGLTest = GLTest;

// Every std::exception is caught and prefixed with its demangled dynamic type, so the expected
// strings tell invalid_argument from the GL errors and from a wrapping data_error.
template<typename F>
std::string error_of(F f)
{
	try
	{
		f();
	}
	catch(const std::exception& error)
	{
		return Vyn::Debug::demangle(typeid(error).name())+": "+error.what();
	}
	return "no error";
}

void load_text(GL::Texture3D::Loader& loader, const std::string& text)
{
	Vyn::IO::Memory stream(text.data(), text.size());
	// The source name "volume.tex3d" is the location prefix of loader errors.
	Vyn::DataFile::Parser parser(stream, "volume.tex3d");
	loader.load(parser);
}

void level_size(const GL::Texture3D& texture, unsigned level, unsigned (&size)[3])
{
	texture.get_level_size(level, size[0], size[1], size[2]);
}

TEST_F(Texture3DGLTest, LevelChains)
{
	GL::Texture3D volume;
	// The largest side, 128, halves seven times to 1, so there are 8 levels; at level 7 the 64
	// sides are held at 1.
	volume.storage(GL::RGBA, 64, 64, 128, 0);
	EXPECT_EQ(volume.get_n_levels(), 8u);
	unsigned size[3];
	level_size(volume, 7, size);
	EXPECT_EQ(size[0], 1u);
	EXPECT_EQ(size[2], 1u);
	EXPECT_EQ(error_of([&] { volume.allocate(8); }), "std::invalid_argument: Texture3D::allocate");
	EXPECT_EQ(error_of([&] { volume.storage(GL::RGBA, 1, 1, 1, 0); }), "Vyn::GL::invalid_operation: Texture3D::storage");

	GL::Texture3D empty;
	// A zero depth raises invalid_argument.
	EXPECT_EQ(error_of([&] { empty.storage(GL::RGBA, 4, 4, 0, 0); }), "std::invalid_argument: Texture3D::storage");
	EXPECT_EQ(error_of([&] { empty.sub_image(0, 0, 0, 0, 1, 1, 1, GL::RGBA, GL::UNSIGNED_BYTE, nullptr); }),
		"Vyn::GL::invalid_operation: Texture3D::image");

	VYN_REQUIRE_GL_EXTENSION(GL::EXT_texture_array);
	GL::Texture2DArray array;
	// Layers do not shrink: 64 × 64 gives 7 levels, with depth 6 at each one, and the data size is
	// 64·64·6·4.
	array.storage(GL::RGBA, 64, 64, 6, 0);
	EXPECT_EQ(array.get_n_levels(), 7u);
	level_size(array, 6, size);
	EXPECT_EQ(size[0], 1u);
	EXPECT_EQ(size[1], 1u);
	EXPECT_EQ(size[2], 6u);
	EXPECT_NO_THROW(array.allocate(6));
	EXPECT_EQ(array.get_data_size(), 64u*64*6*4);
}

TEST_F(Texture3DGLTest, ImageSlicesReadBack)
{
	// 2 × 4 RGB rows of 6 bytes padded to 8: two square slices.
	const Graphics::Image image = counting_image(Graphics::RGB, 2, 4, 8);
	GL::Texture3D texture;
	texture.set_filter(GL::NEAREST);
	// Without a depth, the 4 rows of width 2 are split into square slices: 2 slices of 2 × 2, read
	// back as 2·2·2·3 = 24 bytes.
	texture.image(image, false);
	EXPECT_EQ(texture.get_width(), 2u);
	EXPECT_EQ(texture.get_height(), 2u);
	EXPECT_EQ(texture.get_depth(), 2u);
	EXPECT_EQ(read_level(texture, 0, GL_RGB, 24), packed_rows(image, 3, 0, 4));

	// With a depth, the rows divide by it.
	EXPECT_NO_THROW(texture.image(counting_image(Graphics::RGB, 2, 4, 8, 9), false));
	EXPECT_EQ(error_of([&] { texture.image(counting_image(Graphics::RGB, 2, 3, 8), false); }),
		"Vyn::GL::incompatible_data: Texture3D::load_image");
	// 8 rows would not form the 2 × 2 × 2 texture that the first image defined.
	EXPECT_EQ(error_of([&] { texture.image(counting_image(Graphics::RGB, 2, 8, 8), false); }),
		"Vyn::GL::incompatible_data: Texture3D::load_image");

	GL::Texture3D empty;
	// A zero-width image and 3 rows that cannot be split into square slices are refused on a
	// texture that has no storage as well.
	EXPECT_EQ(error_of([&] { empty.image(counting_image(Graphics::RGB, 0, 4, 0), false); }),
		"Vyn::GL::incompatible_data: Texture3D::load_image");
	EXPECT_EQ(error_of([&] { empty.image(counting_image(Graphics::RGB, 2, 3, 8), false); }),
		"Vyn::GL::incompatible_data: Texture3D::load_image");
}

TEST_F(Texture3DGLTest, LoadImageDepthCodes)
{
	const Vyn::IO::Test::TempDir dir;
	const Graphics::Image image = counting_image(Graphics::RGB, 16, 256, 48);
	const std::string file = dir.make("slices.bmp", bmp_file(image));
	struct Case
	{
		int depth;
		const char* outcome;
		unsigned slices;
		unsigned levels;
	};
	// 16 × 256 image. −1 gives square slices, 256/16 = 16 of 16 rows; −2 takes the square root of
	// 256, also 16, so 5 levels. 4 gives slices of 64 rows, so 7 levels. 256 rows do not divide by
	// 3. 0 and −3 are invalid codes. A failure leaves depth and levels at 0.
	const Case cases[] = {
		{ -1, "no error", 16, 5 },
		{ -2, "no error", 16, 5 },
		{ 4, "no error", 4, 7 },
		{ 3, "Vyn::GL::incompatible_data: Texture3D::load_image", 0, 0 },
		{ 0, "std::invalid_argument: Texture3D::load_image", 0, 0 },
		{ -3, "std::invalid_argument: Texture3D::load_image", 0, 0 } };
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.depth);
		GL::Texture3D texture;
		EXPECT_EQ(error_of([&] { texture.load_image(file, c.depth); }), c.outcome);
		EXPECT_EQ(texture.get_depth(), c.slices);
		EXPECT_EQ(texture.get_n_levels(), c.levels);
		if(c.slices)
		{
			EXPECT_EQ(texture.get_height(), 256/c.slices);
		}
	}

	// −2 needs a square number of rows.
	const std::string uneven = dir.make("uneven.bmp", bmp_file(counting_image(Graphics::RGB, 4, 8, 12)));
	GL::Texture3D texture;
	EXPECT_EQ(error_of([&] { texture.load_image(uneven, -2); }), "Vyn::GL::incompatible_data: Texture3D::load_image");
}

TEST_F(Texture3DGLTest, LevelsWithoutImmutableStorageHaveTheirOwnSize)
{
	GL::Texture3D texture;
	texture.storage(GL::RGBA, 64, 64, 64, 0);
	const Bytes box = counting_bytes(16*16*16*4);
	// Level 2 of 64³ is 16³, and it takes 16·16·16·4 bytes on its own.
	texture.image(2, GL::RGBA, GL::UNSIGNED_BYTE, box.data());
	EXPECT_EQ(level_width(texture, 2), 16);
	EXPECT_EQ(read_level(texture, 2, GL_RGBA, box.size()), box);
}

TEST_F(Texture3DGLTest, LoaderRawData)
{
	GL::Texture3D texture;
	GL::Texture3D::Loader loader(texture);
	// Rows of 6 bytes padded to 8 under the default alignment; the last row unpadded.
	const Bytes bytes = counting_bytes(30);
	load_text(loader, "storage RGB 2 2 2; raw_data \""+Vyn::c_escape(std::string(bytes.begin(), bytes.end()), true)+"\";");
	// Four rows (2 per slice × 2 slices) take 8+8+8+6 = 30 bytes, so bytes 6, 7, 14, 15, 22 and 23
	// are padding and are skipped.
	const Bytes expected = { 0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 24, 25, 26, 27, 28, 29 };
	EXPECT_EQ(read_level(texture, 0, GL_RGB, 24), expected);
	// The loader wraps incompatible_data in a data_error that carries the location.
	EXPECT_EQ(error_of([&] { load_text(loader, "raw_data \"too short\";"); }),
		"Vyn::DataFile::data_error: volume.tex3d:1: Vyn::GL::incompatible_data (Texture3D::image)");
}

TEST_F(Texture3DGLTest, ArrayLayers)
{
	VYN_REQUIRE_GL_EXTENSION(GL::EXT_texture_array);
	const Graphics::Image layer = counting_image(Graphics::RGB, 2, 2, 8, 40);
	GL::Texture2DArray array;
	// A layer cannot be uploaded before the array has storage.
	EXPECT_EQ(error_of([&] { array.layer_image(0, 3, layer); }),
		"Vyn::GL::invalid_operation: Texture2DArray::layer_image");

	const std::string bmp = bmp_file(layer);
	Vyn::DataFile::BuiltinSource source;
	source.add_object("layer.bmp", bmp.data(), bmp.size());
	GL::Resources resources;
	resources.add_source(source);
	GL::Texture2DArray::Loader loader(array, resources);
	load_text(loader, "storage RGB 2 2 3; external_image 1 \"layer.bmp\";");
	EXPECT_EQ(array.get_depth(), 3u);
	const Bytes levels = read_level(array, 0, GL_RGB, 36);
	// Each layer is 2·2·3 = 12 bytes, so layer 1 lies in bytes 12 to 23.
	EXPECT_EQ(Bytes(levels.begin()+12, levels.begin()+24), packed_rows(layer, 3, 0, 2));

	// Two padded rows of 8 bytes fill layer 2, whose first byte is byte 24 of the readback.
	array.layer_image(0, 2, GL::RGB, GL::UNSIGNED_BYTE, Bytes(16, 7).data());
	EXPECT_EQ(read_level(array, 0, GL_RGB, 36)[24], 7);
	// A 1 × 1 image does not fit a 2 × 2 layer.
	EXPECT_EQ(error_of([&] { array.layer_image(0, 0, counting_image(Graphics::RGB, 1, 1, 4)); }),
		"Vyn::GL::incompatible_data: Texture2DArray::layer_image");
}

} // namespace
