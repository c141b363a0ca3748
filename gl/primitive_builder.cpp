/*
 * Enforces the begin/end/element order of primitive input and forwards each step to the derived
 * class's begin_, end_ and element_ hooks. Every vertex is written to the array through the inner
 * VertexArrayBuilder. While a primitive is open, that vertex also becomes an element, given by its
 * index in the array.
 */
#include "gl/primitive_builder.h"

#include <stdexcept>

#include "gl/invalid_operation.h"
#include "gl/vertex_array.h"

namespace Vyn {
namespace GL {

PrimitiveBuilder::PrimitiveBuilder(VertexArray& array_):
	array(array_),
	builder(array_)
{ }

void PrimitiveBuilder::begin(PrimitiveType type_)
{
	if(in_batch)
		throw invalid_operation("PrimitiveBuilder::begin");
	in_batch = true;
	type = type_;
	begin_();
}

void PrimitiveBuilder::end()
{
	if(!in_batch)
		throw invalid_operation("PrimitiveBuilder::end");
	in_batch = false;
	end_();
}

void PrimitiveBuilder::offset(unsigned first)
{
	// An offset equal to the size is accepted because it names the next vertex to be added;
	// element rejects indices from it until that vertex exists.
	if(first > array.size())
		throw std::out_of_range("PrimitiveBuilder::offset");
	element_offset = first;
}

void PrimitiveBuilder::element(unsigned index)
{
	if(!in_batch)
		throw invalid_operation("PrimitiveBuilder::element");
	// In 64 bits, so that a large index cannot wrap into range.
	const unsigned long long vertex = static_cast<unsigned long long>(index) + element_offset;
	if(vertex >= array.size())
		throw std::out_of_range("PrimitiveBuilder::element");
	element_(vertex);
}

PrimitiveType PrimitiveBuilder::get_type() const
{
	if(!in_batch)
		throw invalid_operation("PrimitiveBuilder::get_type");
	return type;
}

void PrimitiveBuilder::vertex_(const Vector4& position)
{
	// Attributes are copied first so that the written vertex carries them; it is then the last in
	// the array, at size()-1.
	copy_attributes_to(builder);
	emit(builder, position);
	if(in_batch)
		element_(array.size() - 1);
}

} // namespace GL
} // namespace Vyn
