/*
 * Checks how comma expressions build a vertex format: the codes it holds, its stride and
 * per-component offsets in elements, indexing by unit or attribute number, its fifteen-component
 * limit, and the parsing of component names. Misuse is expected to throw, and a failed parse is
 * expected to leave its target unchanged.
 */
#include "gl/vertex_format.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gl/invalid_operation.h"
#include "strings/lexical_error.h"
#include "tests/gl/expect_error.h"

namespace {

namespace GL = Vyn::GL;
using Vyn::Test::expect_error;
using namespace Vyn::GL;

// Copies the codes by iterating the format, so whole formats compare as vectors.
std::vector<unsigned> codes(const VertexFormat& format)
{
	return std::vector<unsigned>(format.begin(), format.end());
}

TEST(VertexFormatTest, StrideAndOffsets)
{
	// The stride sums the sizes, 3+3+2 = 8, and each offset is the sum of the sizes before it.
	const VertexFormat format = (VERTEX3, NORMAL3, TEXCOORD2);
	EXPECT_EQ(codes(format), (std::vector<unsigned>{ 2, 10, 33 }));
	EXPECT_EQ(format.stride(), 8u);
	EXPECT_EQ(format.offset(VERTEX3), 0);
	EXPECT_EQ(format.offset(NORMAL3), 3);
	EXPECT_EQ(format.offset(TEXCOORD2), 6);
	// A smaller size of a present kind is found at that kind's offset, here TEXCOORD1 at
	// TEXCOORD2's 6. A larger size or an absent kind gives -1.
	EXPECT_EQ(format.offset(TEXCOORD1), 6);
	EXPECT_EQ(format.offset(TEXCOORD3), -1);
	EXPECT_EQ(format.offset(COLOR4_FLOAT), -1);
	EXPECT_EQ(VertexFormat().stride(), 0u);
	// A packed colour takes one element.
	EXPECT_EQ((VERTEX2, COLOR4_UBYTE, VERTEX4).stride(), 7u);
}

TEST(VertexFormatTest, IndexedComponents)
{
	// The trailing 1 indexes the preceding TEXCOORD2 to unit 1, turning code 33 into 37, a step of
	// 4 per unit.
	const VertexFormat format = (VERTEX2, TEXCOORD2, 1);
	EXPECT_EQ(codes(format), (std::vector<unsigned>{ 1, 37 }));
	// Another unit is another kind.
	EXPECT_EQ(format.offset(TEXCOORD2), -1);
	EXPECT_EQ(format.offset(make_indexed_component(TEXCOORD1, 1)), 2);
	EXPECT_EQ(make_indexed_component(ATTRIB3, 5), 86);
	EXPECT_EQ(make_indexed_component(ATTRIB4, 23), 159);
	EXPECT_EQ(make_indexed_component(TEXCOORD4, 3), 47);

	// Only kinds that take an index, and that have none yet, are accepted.
	expect_error<std::invalid_argument>([]{ make_indexed_component(NORMAL3, 0); }, "make_indexed_component");
	expect_error<std::invalid_argument>([]{ make_indexed_component(make_indexed_component(TEXCOORD1, 1), 1); },
		"make_indexed_component");
	expect_error<std::out_of_range>([]{ make_indexed_component(TEXCOORD2, 4); }, "make_indexed_component");
	expect_error<std::out_of_range>([]{ make_indexed_component(ATTRIB1, 24); }, "make_indexed_component");
	// An index with no component before it has nothing to apply to.
	expect_error<GL::invalid_operation>([]{ (VertexFormat(), 1u); }, "VertexFormat::operator,");
}

TEST(VertexFormatTest, FifteenComponentsAtMost)
{
	VertexFormat format;
	// Attributes 0 to 14 of one element each fill the format, giving stride 15.
	for(unsigned i = 0; i < VertexFormat::MAX_COMPONENTS; ++i)
		format = (format, ATTRIB1, i);
	EXPECT_EQ(format.size(), 15u);
	EXPECT_EQ(format.stride(), 15u);
	expect_error<GL::invalid_operation>([format]{ (format, VERTEX3); }, "VertexFormat::operator,");
}

TEST(VertexFormatTest, ComponentText)
{
	struct Case { const char* text; unsigned code; };
	const Case cases[] = {
		{ "VERTEX2", 1 }, { "VERTEX4", 3 }, { "NORMAL3", 10 }, { "COLOR4_UBYTE", 12 },
		{ "COLOR3_FLOAT", 14 }, { "COLOR4_FLOAT", 15 }, { "TANGENT3", 18 }, { "BINORMAL3", 22 },
		{ "TEXCOORD1", 32 }, { "TEXCOORD4", 35 }, { "TEXCOORD2_1", 37 }, { "TEXCOORD1_7", 60 },
		{ "ATTRIB3_2", 74 }, { "ATTRIB1_0", 64 }, { "ATTRIB4_47", 255 } };
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.text);
		VertexComponent component = VERTEX2;
		Vyn::TextConverter(c.text) >> component;
		EXPECT_EQ(component, c.code);
	}

	// Trailing spaces, lower case, and missing, signed or overflowing numbers are each rejected.
	const char* rejected[] = {
		"TEXCOORD5", "TEXCOORD0", "TEXCOORD2_8", "TEXCOORD2_", "TEXCOORD2_12", "VERTEX1", "VERTEX3 ", "ATTRIB2",
		"ATTRIB2_", "ATTRIB2_x", "ATTRIB2_-1", "ATTRIB1_48", "ATTRIB1_4294967296", "color4_ubyte", "NORMAL", "" };
	for(const char* text: rejected)
	{
		SCOPED_TRACE(text);
		VertexComponent component = VERTEX2;
		expect_error<Vyn::lexical_error>([text, &component]{ Vyn::TextConverter(text) >> component; },
			std::string("conversion of '") + text + "' to VertexComponent");
		EXPECT_EQ(component, VERTEX2);
	}
}

} // namespace
