/*
 * Checks that VertexArrayBuilder turns per-vertex calls into rows of a VertexArray: colour,
 * normal, texture and attribute calls only set current values, and each vertex call appends one
 * row in the order of the format, with the builder's matrix applied to positions and directions.
 * The slot numbers of components and the text Loader, which fills an array from commands, are
 * checked too.
 */
#include "gl/vertex_array_builder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "gl/vertex_array.h"
#include "tests/gl/animation/load_text.h"
#include "tests/support/gl_fake_context.h"

namespace {

namespace GL = Vyn::GL;
using namespace Vyn::GL;
using Floats = std::vector<float>;

// Reads four raw bytes at float index position, where a COLOR4_UBYTE component packs its channels
// into one float slot; memcpy reads them without casting the float's storage to an integer.
std::uint32_t word_at(const VertexArray& array, unsigned position)
{
	std::uint32_t word;
	std::memcpy(&word, &array.get_data()[position], sizeof word);
	return word;
}

TEST(VertexArrayBuilderTest, ComponentsInFormatOrder)
{
	// Rows are 7 floats: 3 for position, 3 for the normal, and one float holding the four colour
	// bytes.
	VertexArray array((VERTEX3, NORMAL3, COLOR4_UBYTE));
	VertexArrayBuilder builder(array);
	builder.color(1, 0.5f, 0, 1);
	builder.normal(0, 1, 0);
	builder.vertex(1, 2, 3);
	ASSERT_EQ(array.size(), 1u);
	EXPECT_EQ(Floats(array.get_data().begin(), array.get_data().begin() + 6), (Floats{ 1, 2, 3, 0, 1, 0 }));
	// Red 1 gives 0xFF in the low byte and green 0.5 gives 0x7F, followed by blue 0 and alpha 1.
	EXPECT_EQ(word_at(array, 6), 0xFF007FFFu);
	EXPECT_TRUE(array.is_dirty());

	// Channels outside 0 to 1 wrap in their byte.
	builder.color(2, -0.5f, 0.5f);
	builder.vertex(0, 0);
	// The second row starts at 7, so its colour is at 13: red 2 wraps to 0xFE, green -0.5 to 0x81,
	// blue 0.5 to 0x7F, and the alpha left out is 0xFF; the missing z of the position, float 9, is
	// 0.
	EXPECT_EQ(word_at(array, 13), 0xFF7F81FEu);
	EXPECT_EQ(array.get_data()[9], 0.0f);
}

TEST(VertexArrayBuilderTest, MatrixTransformsPositionsAndDirections)
{
	VertexArray array((VERTEX4, NORMAL3, TEXCOORD2));
	VertexArrayBuilder builder(array);
	builder.matrix *= Matrix::translation({ 10, 0, 0 });
	builder.normal(0, 1, 0);
	builder.vertex(1, 2, 3);
	// Values given before a change of the matrix stay as they were.
	builder.matrix *= Matrix::scaling({ 2, 2, 2 });
	builder.texcoord(0.5f, 0.25f);
	builder.vertex(1, 2, 3, 0);
	// The first row is translated to 11, 2, 3 with w 1; the second uses translation times scaling,
	// but its w of 0 makes it a direction, so only the scaling acts, giving 2, 4, 6, and the
	// normal it reuses is not rescaled.
	EXPECT_EQ(array.get_data(), (Floats{ 11, 2, 3, 1, 0, 1, 0, 0, 0, 2, 4, 6, 0, 0, 1, 0, 0.5f, 0.25f }));
}

TEST(VertexArrayBuilderTest, AttributesAndTangents)
{
	// Generic attributes need GL_ARB_vertex_shader.
	Vyn::Test::FakeGLContext context;
	// Texture coordinates of units above 3 are attributes 8 + unit.
	const auto texcoord1_unit5 = static_cast<VertexComponent>(TEXCOORD1 + 4 * 5);
	VertexArray array((VERTEX2, ATTRIB3, 4, ATTRIB2, 7, TANGENT3, texcoord1_unit5));
	VertexArrayBuilder builder(array);
	builder.tangent(1, 0, 0);
	builder.multitexcoord(5, 8);
	builder.attrib(13, 9);
	builder.vertex(0, 0);
	// Rows are 11 floats; the tangent lands in attribute 4 as well, since both share a slot, and
	// attribute 13 is unit 5's coordinate, so attrib(13, 9) replaces the 8 set by multitexcoord.
	EXPECT_EQ(array.get_data(), (Floats{ 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 9 }));

	builder.attrib(7, 3);
	builder.vertex(0, 0);
	// The second row starts at 11, so attribute 7 sits at 16 and 17; given one value, its second
	// component is 0.
	EXPECT_EQ(Floats(array.get_data().begin() + 16, array.get_data().begin() + 18), (Floats{ 3, 0 }));
}

TEST(VertexArrayBuilderTest, ArraySlots)
{
	Vyn::Test::FakeGLContext context;
	struct Case { VertexComponent component; unsigned slot; };
	const Case cases[] = {
		{ VERTEX3, 0 }, { NORMAL3, 1 }, { COLOR4_UBYTE, 2 }, { TEXCOORD2, 3 },
		{ make_indexed_component(TEXCOORD2, 3), 6 }, { TANGENT3, 11 }, { BINORMAL3, 12 },
		{ make_indexed_component(ATTRIB3, 4), 11 }, { ATTRIB1, 7 }, { static_cast<VertexComponent>(TEXCOORD1 + 4 * 5), 20 } };
	// Slots 0 to 2 hold position, normal and colour, units up to 3 take 3 plus the unit, and
	// generic attributes 7 plus the index, so tangent 11 is attribute 4, binormal 12 is attribute
	// 5, and unit 5 lands at 7 + 8 + 5 = 20.
	for(const Case& c: cases)
		EXPECT_EQ(VertexArray::get_array_slot(c.component), c.slot) << unsigned(c.component);
}

TEST(VertexArrayBuilderTest, Loader)
{
	VertexArray array((VERTEX3, COLOR4_FLOAT, NORMAL3, TEXCOORD2));
	VertexArray::Loader loader(array);
	Vyn::GL::Testing::load_text(loader,
		"color 1 0 0; vertex 0 0 0; vertex 1 0 0;\n"
		"color4 0 1 0 0.5; normal3 0 1 0; texcoord 1 1; vertex2 2 0;\n"
		"color 0 0 1 1; normal 1 0 0; texcoord2 0.5 0.5; vertex 1 2 3 2;");
	// Rows are 12 floats; before any normal command the normal is 0, 0, 1, three colour values get
	// alpha 1, vertex2 sets z to 0, and only x, y and z of the four-value vertex fit the three
	// position floats.
	ASSERT_EQ(array.size(), 4u);
	const Floats& data = array.get_data();
	EXPECT_EQ(Floats(data.begin(), data.begin() + 24), (Floats{
		0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0,
		1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0 }));
	EXPECT_EQ(Floats(data.begin() + 24, data.end()), (Floats{
		2, 0, 0, 0, 1, 0, 0.5f, 0, 1, 0, 1, 1,
		1, 2, 3, 0, 0, 1, 1, 1, 0, 0, 0.5f, 0.5f }));
}

} // namespace
