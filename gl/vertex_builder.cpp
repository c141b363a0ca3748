/*
 * Turns builder calls into current values and vertices. Positions and directions go through the
 * top of the matrix stack, directions with w 0 so that translation drops out, and vertex hands the
 * transformed position to the subclass's vertex_.
 */
#include "gl/vertex_builder.h"

namespace Vyn {
namespace GL {

void VertexBuilder::vertex(float x, float y, float z, float w)
{
	vertex_(matrix.top() * Vector4(x, y, z, w));
}

VertexBuilder::Vector4 VertexBuilder::transform_direction(float x, float y, float z) const
{
	return matrix.top() * Vector4(x, y, z, 0.0f);
}

void VertexBuilder::normal(float x, float y, float z)
{
	const Vector4 transformed = transform_direction(x, y, z);
	cur_normal = Vector3(transformed[0], transformed[1], transformed[2]);
}

void VertexBuilder::tangent(float x, float y, float z)
{
	// The tangent and binormal keep all four transformed components, w included as 0, while the
	// normal keeps three.
	attributes[TANGENT_ATTRIBUTE] = transform_direction(x, y, z);
}

void VertexBuilder::binormal(float x, float y, float z)
{
	attributes[BINORMAL_ATTRIBUTE] = transform_direction(x, y, z);
}

void VertexBuilder::multitexcoord(unsigned unit, float s, float t, float r, float q)
{
	// operator[] adds the unit when it is new, so any unit number is accepted and other units keep
	// their values.
	texcoords[unit] = Vector4(s, t, r, q);
}

void VertexBuilder::color(float r, float g, float b, float a)
{
	cur_color = Color(r, g, b, a);
}

void VertexBuilder::attrib(unsigned index, float x, float y, float z, float w)
{
	// The index is stored as given: tangent and binormal share this map, so attrib 4 or 5 replaces
	// them.
	attributes[index] = Vector4(x, y, z, w);
}

void VertexBuilder::copy_attributes_to(VertexBuilder& other) const
{
	other.cur_normal = cur_normal;
	other.cur_color = cur_color;
	for(const auto& entry: texcoords)
		other.texcoords[entry.first] = entry.second;
	for(const auto& entry: attributes)
		other.attributes[entry.first] = entry.second;
}

} // namespace GL
} // namespace Vyn
