#include "demoscene/beat_counter.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "gl/renderer.h"
#include "gl/tag.h"
#include "resources_fixture.h"
#include "tests/gl/expect_error.h"

using namespace Vyn;
using namespace DemoSceneTest;

namespace {

// Opens the text to the tests.
class TestBeatCounter: public DemoScene::BeatCounter
{
public:
	using BeatCounter::BeatCounter;

	/* With code.font each glyph is a quad of four vertices lifted by its
	code point: the string back from the lowest y of each quad. */
	std::string shown() const
	{
		const GL::VertexArray& vertices = text.get_mesh().get_vertices();
		const int offset = vertices.get_format().offset(GL::VERTEX2);
		std::string str;
		for(unsigned i=0; i+4<=vertices.size(); i+=4)
		{
			float lowest = 1e9f;
			for(unsigned j=i; j<i+4; ++j)
				lowest = std::min(lowest, vertices.get_data()[j*vertices.get_stride()+offset+1]);
			str += static_cast<char>(lowest);
		}
		return str;
	}
};

using BeatCounterTest = ResourcesTest;

TEST_F(BeatCounterTest, AsksForTheTechniqueFirst)
{
	copy_data();
	make_resources();
	Vyn::Test::expect_error<std::runtime_error>([&] { DemoScene::BeatCounter counter(*resources); }, "no ui text technique");
}

TEST_F(BeatCounterTest, ShowsBarAndBeatFromZero)
{
	copy_data();
	make_resources();
	resources->set_ui_resources("code.font", "ui.tech");
	TestBeatCounter counter(*resources);
	EXPECT_EQ(counter.shown(), "");
	const struct { int beat; const char* text; } cases[] = {
		{ 0, "0 / 0" }, { 3, "0 / 3" }, { 4, "1 / 0" }, { 13, "3 / 1" }, { 47, "11 / 3" }, { -5, "-1 / -1" } };
	for(const auto& c: cases)
	{
		counter.beat(c.beat);
		EXPECT_EQ(counter.shown(), c.text) << c.beat;
	}
}

// With ui.font the spaces are a bar 5 wide and 0.4 high centred on the origin.
TEST_F(BeatCounterTest, DrawsCentredOnItsPlacement)
{
	make_ui_resources();
	DemoScene::BeatCounter counter(*resources);
	counter.beat(5);
	counter.set_matrix(GL::Matrix::translation(GL::Matrix::Vector3(0.5f, 0.5f, 0))
		*GL::Matrix::scaling(GL::Matrix::Vector3(0.1f, 0.1f, 0.1f)));
	glClearColor(0, 0, 0, 0);
	glClear(GL_COLOR_BUFFER_BIT);
	{
		GL::Renderer renderer;
		counter.render(renderer, GL::Tag());
		// The placement is popped again.
		const GL::Matrix identity;
		for(unsigned i=0; i<16; ++i)
			EXPECT_EQ(renderer.get_matrix()[i], identity[i]) << i;
	}

	GLint v[4] = { };
	glGetIntegerv(GL_VIEWPORT, v);
	const auto red_at = [&](float x, float y) {
		unsigned char rgba[4] = { };
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		glReadPixels(v[0]+static_cast<int>(v[2]*x), v[1]+static_cast<int>(v[3]*y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
		return static_cast<int>(rgba[0]);
	};
	// The bar spans 0.5 ± 0.25 across and 0.5 ± 0.02 up in normalised device coordinates.
	EXPECT_EQ(red_at(0.75f, 0.75f), 255);
	EXPECT_EQ(red_at(0.65f, 0.75f), 255);
	EXPECT_EQ(red_at(0.85f, 0.75f), 255);
	EXPECT_EQ(red_at(0.55f, 0.75f), 0);
	EXPECT_EQ(red_at(0.95f, 0.75f), 0);
	EXPECT_EQ(red_at(0.5f, 0.5f), 0);
}

} // namespace
