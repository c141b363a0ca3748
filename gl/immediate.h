// Primitives drawn as soon as they end, from client memory.
#pragma once

#include <vector>

#include "gl/primitive_builder.h"
#include "gl/vertex_array.h"

namespace Vyn {
namespace GL {

/* Each primitive draws its own elements at end, with the array applied in
legacy mode; vertices accumulate across primitives until reset. */
class Immediate: public PrimitiveBuilder
{
public:
	// Fails as VertexArray's constructor does.
	explicit Immediate(const VertexFormat& format);

	// Empties the vertex array. Throws invalid_operation "Immediate::reset"
	// while a primitive is open.
	void reset();

protected:
	void begin_() override;
	// Fails as VertexArray::apply and Batch::draw do.
	void end_() override;
	void element_(unsigned index) override;

private:
	VertexArray vertices;
	std::vector<unsigned> elements;
};

} // namespace GL
} // namespace Vyn
