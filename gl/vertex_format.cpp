/*
 * Implements the fixed-capacity component list. Stride and offsets are summed from each
 * component's element count. The comma operators copy the format and either append a component or
 * re-index the last one, so each step of a comma chain yields a new value.
 */
#include "gl/vertex_format.h"

#include <algorithm>

#include "gl/invalid_operation.h"

namespace Vyn {
namespace GL {

VertexFormat::VertexFormat(VertexComponent component):
	count(1)
{
	components[0] = component;
}

unsigned VertexFormat::stride() const
{
	unsigned total = 0;
	for(VertexComponent component: *this)
		total += get_component_size(component);
	return total;
}

int VertexFormat::offset(VertexComponent wanted) const
{
	const unsigned kind = get_component_kind(wanted);
	int position = 0;
	for(VertexComponent component: *this)
	{
		// Only the first component of a kind counts: with (VERTEX3, NORMAL3), offset(NORMAL3) is
		// 3, and offset(VERTEX4) is -1 because the stored vertex has only three elements.
		if(get_component_kind(component) == kind)
			return get_component_size(component) < get_component_size(wanted) ? -1 : position;
		position += get_component_size(component);
	}
	return -1;
}

bool VertexFormat::operator==(const VertexFormat& other) const
{
	return std::equal(begin(), end(), other.begin(), other.end());
}

VertexFormat operator,(const VertexFormat& format, VertexComponent component)
{
	if(format.count >= VertexFormat::MAX_COMPONENTS)
		throw invalid_operation("VertexFormat::operator,");
	VertexFormat result = format;
	result.components[result.count++] = component;
	return result;
}

VertexFormat operator,(const VertexFormat& format, unsigned index)
{
	if(format.empty())
		throw invalid_operation("VertexFormat::operator,");
	VertexFormat result = format;
	VertexComponent& last = result.components[result.count - 1];
	last = make_indexed_component(last, index);
	return result;
}

} // namespace GL
} // namespace Vyn
