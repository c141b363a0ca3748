// The 4x4 transformation matrix of placements, views, projections and animations.
#pragma once

#include <algorithm>
#include <cmath>
#include <stdexcept>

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
	float operator[](unsigned i) const
	{
		if(i>15)
			throw std::out_of_range("Matrix::operator[]");
		return data()[i];
	}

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
	product with translation, rotation or scaling gives; the terms that are
	products with exact zeros and ones are left out. */
	Matrix& translate(const Vector3& offset);
	Matrix& rotate(float angle, const Vector3& axis);
	Matrix& scale(const Vector3& factors);

	// Throws LinAl::not_invertible for a singular matrix.
	Matrix inverse() const { return LinAl::Matrix4x4::inverse(); }

	friend Matrix operator*(const Matrix& left, const Matrix& right)
	{
		float values[16];
		multiply(left.data(), right.data(), values);
		return Matrix(values);
	}

private:
	// The upper left 3×3 of rotation, column-major.
	static void rotation_3x3(float angle, const Vector3& axis, float (&values)[9]);
};

/* Column by column, as LinAl::Matrix4x4 multiplies, adding the terms that
are left in the order of the full product.  Inline, so that constant axes
and factors fold into the caller. */
inline Matrix& Matrix::translate(const Vector3& offset)
{
	float* e = &(*this)(0, 0);
	for(unsigned r=0; r<4; ++r)
		e[12+r] = 0.0f+e[r]*offset[0]+e[4+r]*offset[1]+e[8+r]*offset[2]+e[12+r];
	return *this;
}

inline Matrix& Matrix::rotate(float angle, const Vector3& axis)
{
	float rot[9];
	rotation_3x3(angle, axis, rot);
	float* e = &(*this)(0, 0);
	float result[12];
	for(unsigned c=0; c<3; ++c)
		for(unsigned r=0; r<4; ++r)
			result[c*4+r] = 0.0f+e[r]*rot[c*3]+e[4+r]*rot[c*3+1]+e[8+r]*rot[c*3+2];
	std::copy(result, result+12, e);
	return *this;
}

inline Matrix& Matrix::scale(const Vector3& factors)
{
	float* e = &(*this)(0, 0);
	for(unsigned c=0; c<3; ++c)
		for(unsigned r=0; r<4; ++r)
			e[c*4+r] *= factors[c];
	return *this;
}

inline Matrix Matrix::rotation(float angle, const Vector3& axis)
{
	float values[9];
	rotation_3x3(angle, axis, values);
	Matrix result;
	for(unsigned c=0; c<3; ++c)
		for(unsigned r=0; r<3; ++r)
			result(r, c) = values[c*3+r];
	return result;
}

inline void Matrix::rotation_3x3(float angle, const Vector3& axis, float (&values)[9])
{
	float length = std::sqrt(axis[0]*axis[0]+axis[1]*axis[1]+axis[2]*axis[2]);
	float x = axis[0]/length;
	float y = axis[1]/length;
	float z = axis[2]/length;
	float c = std::cos(angle);
	float s = std::sin(angle);
	float t = 1-c;

	values[0] = c+t*x*x;
	values[1] = t*x*y+s*z;
	values[2] = t*x*z-s*y;
	values[3] = t*x*y-s*z;
	values[4] = c+t*y*y;
	values[5] = t*y*z+s*x;
	values[6] = t*x*z+s*y;
	values[7] = t*y*z-s*x;
	values[8] = c+t*z*z;
}

// The column vector transformed by the matrix.
Matrix::Vector4 operator*(const Matrix& matrix, const Matrix::Vector4& vector);

} // namespace Vyn::GL
