// Vertex input grouped into primitives.
#pragma once

#include "gl/primitive_type.h"
#include "gl/vertex_array_builder.h"

namespace Vyn {
namespace GL {

class VertexArray;

/* Every vertex goes to the array; between begin and end it also becomes an
element of the open primitive, and element adds elements that reuse vertices
already in the array, counted from offset. */
class PrimitiveBuilder: public VertexBuilder
{
public:
	// Throws invalid_operation "PrimitiveBuilder::begin" while a primitive is open.
	void begin(PrimitiveType type);
	// Throws invalid_operation "PrimitiveBuilder::end" without an open primitive.
	void end();
	// Throws std::out_of_range "PrimitiveBuilder::offset" beyond the array's
	// number of vertices.
	void offset(unsigned first);
	// The vertex offset + index of the array. Throws invalid_operation
	// "PrimitiveBuilder::element" without an open primitive and
	// std::out_of_range "PrimitiveBuilder::element" beyond the last vertex.
	void element(unsigned index);
	// Throws invalid_operation "PrimitiveBuilder::get_type" without an open primitive.
	PrimitiveType get_type() const;

protected:
	// The array is not owned and must outlive the builder.
	explicit PrimitiveBuilder(VertexArray& array);

	void vertex_(const Vector4& position) override;
	virtual void begin_() = 0;
	virtual void end_() = 0;
	virtual void element_(unsigned index) = 0;

	bool is_open() const { return in_batch; }
	// The type of the primitive begun last, also inside end_.
	PrimitiveType get_primitive_type() const { return type; }

	VertexArray& array;

private:
	// Writes into array; its own matrix stays the identity.
	VertexArrayBuilder builder;
	PrimitiveType type = POINTS;
	bool in_batch = false;
	unsigned element_offset = 0;
};

} // namespace GL
} // namespace Vyn
