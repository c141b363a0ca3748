// The 4x4 transformation matrix of placements, views, projections and animations.
#pragma once

#include "core/matrix4x4.h"
#include "core/vector.h"

namespace Vyn::GL {

/* Column-major: row r, column c is element r+4c; a translation sits in
elements 12, 13 and 14.  Products are the usual ones for column vectors
(in A·B, B acts first), and the in-place operations multiply on the right. */
class Matrix: public LinAl::Matrix4x4
{
public:
	using Vector3 = LinAl::Vector<float, 3>;
	using Vector4 = LinAl::Vector<float, 4>;

	// The identity.
	Matrix() = default;
	// From 16 values in column-major order.
	explicit Matrix(const float* column_major): LinAl::Matrix4x4(column_major) { }
	Matrix(const LinAl::Matrix4x4& matrix): LinAl::Matrix4x4(matrix) { }

	// Element i in storage order; std::out_of_range "Matrix::operator[]" above 15.
	float operator[](unsigned i) const;

	static Matrix translation(const Vector3& offset);
	static Matrix scaling(const Vector3& factors);
	// The right-handed rotation by angle radians about the normalised axis.
	static Matrix rotation(float angle, const Vector3& axis);

	/* Projections; near and far are distances along −z.  ortho and its
	variants throw std::invalid_argument "Matrix::ortho" for an empty range,
	frustum and the others "Matrix::frustum" for an empty range, near ≤ 0 or
	near ≥ far.  The checks are plain comparisons, so NaN passes them. */
	static Matrix ortho(float left, float right, float bottom, float top, float near, float far);
	static Matrix ortho_symmetric(float width, float height);
	static Matrix ortho_origin_bottom_left(float width, float height);
	// y grows downwards: (0, 0) is the top left corner.
	static Matrix ortho_origin_top_left(float width, float height);
	static Matrix frustum(float left, float right, float bottom, float top, float near, float far);
	static Matrix frustum_symmetric(float width, float height, float near, float far);
	// fov is the vertical field of view in radians.
	static Matrix perspective(float fov, float aspect, float near, float far);

	/* this = this · Op.  For finite elements each gives exactly what the full
	product with translation, rotation or scaling gives; they skip the terms
	that are known zeros. */
	Matrix& translate(const Vector3& offset);
	Matrix& rotate(float angle, const Vector3& axis);
	Matrix& scale(const Vector3& factors);

	Matrix inverse() const { return LinAl::Matrix4x4::inverse(); }
};

Matrix operator*(const Matrix& left, const Matrix& right);
// The column vector transformed by the matrix.
Matrix::Vector4 operator*(const Matrix& matrix, const Matrix::Vector4& vector);

} // namespace Vyn::GL
