/*
 * Drives a MeshBuilder through the PrimitiveBuilder interface: begin/end pairs become batches of
 * the mesh, vertex extends the vertex array and, while a primitive is open, adds it as well, and
 * element adds indices counted from the current offset. Calls out of order throw invalid_operation
 * and indices beyond the vertex array throw out_of_range.
 */
#include "gl/primitive_builder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gl/invalid_operation.h"
#include "gl/mesh.h"
#include "gl/mesh_builder.h"
#include "tests/gl/batch_indices.h"
#include "tests/gl/expect_error.h"

namespace {

namespace GL = Vyn::GL;
using Vyn::Test::expect_error;
using Vyn::Test::indices_of;
using Floats = std::vector<float>;
using Indices = std::vector<unsigned>;

// Vertex i sits at x = i, so positions reveal their index.
void add_vertices(GL::PrimitiveBuilder& builder, unsigned count)
{
	for(unsigned i = 0; i < count; ++i)
		builder.vertex(i, 0);
}

TEST(PrimitiveBuilderTest, PrimitivesBecomeBatchesOfTheMesh)
{
	// Seven floats per vertex: three of position, four of color.
	GL::Mesh mesh((GL::VERTEX3, GL::COLOR4_FLOAT));
	GL::MeshBuilder builder(mesh);
	builder.matrix *= GL::Matrix::translation({ 0, 0, 5 });
	builder.color(1, 0, 0);
	builder.begin(GL::TRIANGLES);
	EXPECT_EQ(builder.get_type(), GL::TRIANGLES);
	add_vertices(builder, 3);
	builder.end();
	// Vertices while no primitive is open only extend the array.
	add_vertices(builder, 3);

	builder.offset(3);
	builder.begin(GL::LINES);
	builder.element(0);
	builder.element(2);
	builder.end();

	ASSERT_EQ(mesh.get_batches().size(), 2u);
	EXPECT_EQ(mesh.get_batches()[0].get_type(), GL::TRIANGLES);
	EXPECT_EQ(indices_of(mesh.get_batches()[0]), (Indices{ 0, 1, 2 }));
	EXPECT_EQ(mesh.get_batches()[1].get_type(), GL::LINES);
	EXPECT_EQ(indices_of(mesh.get_batches()[1]), (Indices{ 3, 5 }));

	// The translation is applied once, by the builder the user holds.
	const GL::VertexArray& vertices = mesh.get_vertices();
	ASSERT_EQ(vertices.size(), 6u);
	// Floats 7 to 13 are vertex 1: x 1 moved to z 5, then red with alpha 1 from the three-argument
	// color.
	EXPECT_EQ(Floats(vertices.get_data().begin() + 7, vertices.get_data().begin() + 14),
		(Floats{ 1, 0, 5, 1, 0, 0, 1 }));
}

TEST(PrimitiveBuilderTest, ElementsCountFromTheOffset)
{
	GL::Mesh mesh(GL::VERTEX2);
	GL::MeshBuilder builder(mesh);
	add_vertices(builder, 4);
	builder.offset(3);
	builder.begin(GL::POINTS);
	builder.element(0);
	// Offset 3 plus 1 names vertex 4 of only 4; 0xFFFFFFFF is rejected as well rather than
	// wrapping to a valid index.
	expect_error<std::out_of_range>([&builder]{ builder.element(1); }, "PrimitiveBuilder::element");
	expect_error<std::out_of_range>([&builder]{ builder.element(0xFFFFFFFF); }, "PrimitiveBuilder::element");
	// An offset may equal the vertex count, 4, but not exceed it.
	expect_error<std::out_of_range>([&builder]{ builder.offset(5); }, "PrimitiveBuilder::offset");
	builder.offset(4);

	// A new vertex in an open primitive is an element of it, offset or not.
	builder.vertex(9, 9);
	builder.element(0);
	// After auto_offset, element 0 names vertex 5, the one added by the following vertex call.
	builder.auto_offset();
	builder.vertex(8, 8);
	builder.element(0);
	builder.end();
	EXPECT_EQ(indices_of(mesh.get_batches().back()), (Indices{ 3, 4, 4, 5, 5 }));

	// A primitive of the last batch's type joins that batch.
	builder.begin(GL::POINTS);
	builder.element(0);
	builder.end();
	ASSERT_EQ(mesh.get_batches().size(), 1u);
	EXPECT_EQ(indices_of(mesh.get_batches().back()), (Indices{ 3, 4, 4, 5, 5, 5 }));
}

TEST(PrimitiveBuilderTest, OpenAndClosedStates)
{
	GL::Mesh mesh(GL::VERTEX2);
	GL::MeshBuilder builder(mesh);
	// Before begin, end, element and get_type all throw; begin while open throws and keeps the
	// open type.
	expect_error<GL::invalid_operation>([&builder]{ builder.end(); }, "PrimitiveBuilder::end");
	expect_error<GL::invalid_operation>([&builder]{ builder.element(0); }, "PrimitiveBuilder::element");
	expect_error<GL::invalid_operation>([&builder]{ builder.get_type(); }, "PrimitiveBuilder::get_type");
	builder.begin(GL::LINE_STRIP);
	expect_error<GL::invalid_operation>([&builder]{ builder.begin(GL::POINTS); }, "PrimitiveBuilder::begin");
	EXPECT_EQ(builder.get_type(), GL::LINE_STRIP);
	builder.end();
	expect_error<GL::invalid_operation>([&builder]{ builder.end(); }, "PrimitiveBuilder::end");
	// The line strip ended with no vertices still counts as one batch.
	EXPECT_EQ(mesh.get_batches().size(), 1u);
}

} // namespace
