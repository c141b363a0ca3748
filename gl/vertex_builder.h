// Immediate-style vertex input: current attribute values, then a vertex.
#pragma once

#include <map>

#include "core/vector.h"
#include "gl/color.h"
#include "gl/matrix_stack.h"

namespace Vyn {
namespace GL {

/* Keeps the current normal, colour, texture coordinates and generic
attributes; each emitted vertex goes to vertex_ with them. Positions, normals,
tangents and binormals are transformed by the top of matrix as they are given
(normals and the like without translation, and never normalised). A texture
unit or attribute that a vertex needs and that was never set reads as zeros. */
class VertexBuilder
{
public:
	using Vector3 = LinAl::Vector<float, 3>;
	using Vector4 = LinAl::Vector<float, 4>;

	// The tangent and binormal live at the attribute indices of their vertex
	// array components.
	static constexpr unsigned TANGENT_ATTRIBUTE = 4;
	static constexpr unsigned BINORMAL_ATTRIBUTE = 5;

	MatrixStack matrix;

	virtual ~VertexBuilder() = default;

	void vertex(float x, float y) { vertex(x, y, 0, 1); }
	void vertex(float x, float y, float z) { vertex(x, y, z, 1); }
	void vertex(float x, float y, float z, float w);
	void normal(float x, float y, float z);
	void tangent(float x, float y, float z);
	void binormal(float x, float y, float z);
	void texcoord(float s) { multitexcoord(0, s, 0, 0, 1); }
	void texcoord(float s, float t) { multitexcoord(0, s, t, 0, 1); }
	void texcoord(float s, float t, float r) { multitexcoord(0, s, t, r, 1); }
	void texcoord(float s, float t, float r, float q) { multitexcoord(0, s, t, r, q); }
	void multitexcoord(unsigned unit, float s) { multitexcoord(unit, s, 0, 0, 1); }
	void multitexcoord(unsigned unit, float s, float t) { multitexcoord(unit, s, t, 0, 1); }
	void multitexcoord(unsigned unit, float s, float t, float r) { multitexcoord(unit, s, t, r, 1); }
	void multitexcoord(unsigned unit, float s, float t, float r, float q);
	void color(float r, float g, float b) { color(r, g, b, 1); }
	void color(float r, float g, float b, float a);
	void attrib(unsigned index, float x) { attrib(index, x, 0, 0, 1); }
	void attrib(unsigned index, float x, float y) { attrib(index, x, y, 0, 1); }
	void attrib(unsigned index, float x, float y, float z) { attrib(index, x, y, z, 1); }
	void attrib(unsigned index, float x, float y, float z, float w);

protected:
	VertexBuilder() = default;

	virtual void vertex_(const Vector4& position) = 0;

	// Copies the current values into the other builder; entries only the
	// other one has stay.
	void copy_attributes_to(VertexBuilder& other) const;
	// Emits a position as it stands through the other builder.
	static void emit(VertexBuilder& builder, const Vector4& position) { builder.vertex_(position); }

	Vector4 transform_direction(float x, float y, float z) const;

	Vector3 cur_normal = { 0.0f, 0.0f, 1.0f };
	Color cur_color = { 1.0f, 1.0f, 1.0f, 1.0f };
	std::map<unsigned, Vector4> texcoords;
	std::map<unsigned, Vector4> attributes;
};

} // namespace GL
} // namespace Vyn
