#include "gl/immediate.h"

#include "gl/batch.h"
#include "gl/invalid_operation.h"

namespace Vyn {
namespace GL {

// The base only keeps a reference to the array, made before it is.
Immediate::Immediate(const VertexFormat& format):
	PrimitiveBuilder(vertices),
	vertices(format)
{
	vertices.use_buffer(nullptr);
}

void Immediate::reset()
{
	if(is_open())
		throw invalid_operation("Immediate::reset");
	vertices.clear();
}

void Immediate::begin_()
{
	elements.clear();
}

void Immediate::end_()
{
	Batch batch(get_primitive_type());
	batch.append(elements);
	vertices.apply(true);
	batch.draw();
}

void Immediate::element_(unsigned index)
{
	elements.push_back(index);
}

} // namespace GL
} // namespace Vyn
