// Cube-map textures: faces from one image or one by one, uploads read back,
// texel directions and the loader.
#include "gl/texture_cube.h"

#include <stdexcept>
#include <string>

#include "core/demangle.h"
#include "datafile/parser.h"
#include "gl/extensions.h"
#include "gl/incompatible_data.h"
#include "gl/invalid_operation.h"
#include "io/memory.h"
#include "strings/utils.h"
#include "tests/gl/texture_probe.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
namespace Graphics = Vyn::Graphics;
using namespace Vyn::Test;
using Bytes = std::vector<unsigned char>;
using TextureCubeGLTest = GLTest;

// Runs f and turns any exception derived from std::exception into "demangled type name: what()",
// so a test checks the error's type and message with one string comparison; if f returns normally
// the result is "no error". Exceptions not derived from std::exception are not caught here.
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

// The image is 2 pixels wide and 12 rows tall, so it holds six 2×2 faces stacked in face order,
// and the cube's size comes from the width.
TEST_F(TextureCubeGLTest, SixFacesFromOneImage)
{
	// Faces of 2 × 2 RGB pixels, rows of 6 bytes padded to 8.
	const Graphics::Image image = counting_image(Graphics::RGB, 2, 12, 8);
	GL::TextureCube cube;
	cube.set_filter(GL::LINEAR);
	cube.image(image, false);
	EXPECT_EQ(cube.get_size(), 2u);
	// With the LINEAR filter set before the upload, asking for level 1 afterwards is refused with
	// invalid_argument.
	EXPECT_EQ(error_of([&] { cube.allocate(1); }), "std::invalid_argument: TextureCube::allocate");
	for(unsigned i = 0; i<6; ++i)
	{
		const GL::TextureCubeFace face = GL::TextureCube::enumerate_faces(i);
		// Face i is rows 2*i and 2*i+1 of the image. At 3 bytes per pixel that gives 2*3*2 = 12
		// bytes, with the two padding bytes of each 8-byte row dropped.
		EXPECT_EQ(read_level(cube, 0, GL_RGB, 12, face), packed_rows(image, 3, 2*i, 2)) << i;
	}

	// A height of 11 is not six times the width of 2, so the faces cannot be cut.
	EXPECT_EQ(error_of([&] { cube.image(counting_image(Graphics::RGB, 2, 11, 8), false); }),
		"Vyn::GL::incompatible_data: TextureCube::image");
	// This image is well formed, six 4×4 faces in 24 rows, but the cube already has size 2, so it
	// is still refused.
	EXPECT_EQ(error_of([&] { cube.image(counting_image(Graphics::RGB, 4, 24, 12), false); }),
		"Vyn::GL::incompatible_data: TextureCube::image");
}

TEST_F(TextureCubeGLTest, FacesOneByOne)
{
	GL::TextureCube cube;
	// A 4×2 image is not square, so it cannot be a face.
	EXPECT_EQ(error_of([&] { cube.image(GL::POSITIVE_X, counting_image(Graphics::RGB, 4, 2, 12), false); }),
		"Vyn::GL::incompatible_data: TextureCube::image");
	// No face has set the cube's size yet, so a raw upload of level 0 is refused.
	EXPECT_EQ(error_of([&] { cube.image(GL::POSITIVE_X, 0, GL::RGB, GL::UNSIGNED_BYTE, nullptr); }),
		"Vyn::GL::invalid_operation: TextureCube::image");

	// A square image defines the full chain, whatever the filter.
	const Graphics::Image face = counting_image(Graphics::RGBA, 4, 4, 16);
	cube.image(GL::NEGATIVE_Y, face, false);
	// A 4×4 face gives levels of 4, 2 and 1 texels, so there are three.
	EXPECT_EQ(cube.get_n_levels(), 3u);
	EXPECT_EQ(read_level(cube, 0, GL_RGBA, 64, GL::NEGATIVE_Y), packed_rows(face, 4, 0, 4));
	// Level 3 would come after the 1×1 level, so it is out of range.
	EXPECT_EQ(error_of([&] { cube.image(GL::POSITIVE_Z, 3, GL::RGBA, GL::UNSIGNED_BYTE, nullptr); }),
		"std::out_of_range: TextureCube::image");

	// A rectangle of a face that was never uploaded: the level is there for
	// every face.
	cube.sub_image(GL::NEGATIVE_X, 0, 1, 1, 1, 1, GL::RGBA, GL::UNSIGNED_BYTE, Bytes(4, 200).data());
	// In a 4-wide RGBA level, (4+1)*4 = 20 is the first byte of the texel at row 1, column 1,
	// which is where the rectangle was written.
	EXPECT_EQ(read_level(cube, 0, GL_RGBA, 64, GL::NEGATIVE_X)[(4+1)*4], 200);
	expect_no_gl_error("rectangle of a face never uploaded");

	// Level 2 of a 4-wide cube is 1×1, so one RGBA texel of 4 bytes.
	cube.image(GL::POSITIVE_X, 2, GL::RGBA, GL::UNSIGNED_BYTE, Bytes(4, 5).data());
	EXPECT_EQ(read_level(cube, 2, GL_RGBA, 4, GL::POSITIVE_X), Bytes(4, 5));
	// 4*4*4 = 64 bytes is one 4×4 RGBA level.
	EXPECT_EQ(cube.get_data_size(), 4u*4*4);
}

TEST_F(TextureCubeGLTest, LoaderFaces)
{
	GL::TextureCube cube;
	GL::TextureCube::Loader loader(cube);
	const Bytes pixels = counting_bytes(16);
	// Size 2 with RGBA needs 2*2*4 = 16 bytes for a face. The bytes go through c_escape so that
	// they survive inside a quoted string.
	const std::string text = "storage RGBA 2; raw_data NEGATIVE_Z \""+
		Vyn::c_escape(std::string(pixels.begin(), pixels.end()), true)+"\";";
	Vyn::IO::Memory stream(text.data(), text.size());
	Vyn::DataFile::Parser parser(stream, "sky.texcb");
	loader.load(parser);
	EXPECT_EQ(read_level(cube, 0, GL_RGBA, 16, GL::NEGATIVE_Z), pixels);
	// A storage size of 2 gives two levels, of 2 and 1 texels.
	EXPECT_EQ(cube.get_n_levels(), 2u);
}

TEST_F(TextureCubeGLTest, TexelVectors)
{
	GL::TextureCube cube;
	cube.storage(GL::RGBA, 2, 0);
	// On a 2-texel face, texel centres map to -0.5 and +0.5. Texel (0,0) is the direction (1,0,0)
	// plus -0.5 times s = (0,0,-1) plus -0.5 times t = (0,-1,0), which is (1, 0.5, 0.5). Texel
	// (1,1) mirrors it to (1, -0.5, -0.5).
	const Vyn::LinAl::Vector<float, 3> corner = cube.get_texel_vector(GL::POSITIVE_X, 0, 0);
	const Vyn::LinAl::Vector<float, 3> opposite = cube.get_texel_vector(GL::POSITIVE_X, 1, 1);
	for(unsigned i = 0; i<3; ++i)
	{
		EXPECT_FLOAT_EQ(corner[i], (std::vector<float>{ 1.0f, 0.5f, 0.5f }[i]));
		EXPECT_FLOAT_EQ(opposite[i], (std::vector<float>{ 1.0f, -0.5f, -0.5f }[i]));
	}
	// A value that is no face is refused by the face lookup that get_texel_vector goes through, as
	// the message shows.
	EXPECT_EQ(error_of([&] { cube.get_texel_vector(static_cast<GL::TextureCubeFace>(0x851B), 0, 0); }),
		"std::invalid_argument: TextureCube::get_face_index");
}

} // namespace
