// The 4x4 transformation matrix of placements, views, projections and animations.
#include "gl/matrix.h"

#include <cmath>
#include <stdexcept>

namespace Vyn::GL {

float Matrix::operator[](unsigned i) const
{
	if(i>15)
		throw std::out_of_range("Matrix::operator[]");
	return data()[i];
}

Matrix Matrix::translation(const Vector3& offset)
{
	Matrix result;
	for(unsigned r=0; r<3; ++r)
		result(r, 3) = offset[r];
	return result;
}

Matrix Matrix::scaling(const Vector3& factors)
{
	Matrix result;
	for(unsigned i=0; i<3; ++i)
		result(i, i) = factors[i];
	return result;
}

Matrix Matrix::rotation(float angle, const Vector3& axis)
{
	float length = std::sqrt(axis[0]*axis[0]+axis[1]*axis[1]+axis[2]*axis[2]);
	float x = axis[0]/length;
	float y = axis[1]/length;
	float z = axis[2]/length;
	float c = std::cos(angle);
	float s = std::sin(angle);
	float t = 1-c;

	const float values[16] = {
		c+t*x*x, t*x*y+s*z, t*x*z-s*y, 0,
		t*x*y-s*z, c+t*y*y, t*y*z+s*x, 0,
		t*x*z+s*y, t*y*z-s*x, c+t*z*z, 0,
		0, 0, 0, 1 };
	return Matrix(values);
}

Matrix Matrix::ortho(float left, float right, float bottom, float top, float near, float far)
{
	if(left==right || bottom==top || near==far)
		throw std::invalid_argument("Matrix::ortho");

	Matrix result;
	result(0, 0) = 2/(right-left);
	result(1, 1) = 2/(top-bottom);
	result(2, 2) = -2/(far-near);
	result(0, 3) = -(right+left)/(right-left);
	result(1, 3) = -(top+bottom)/(top-bottom);
	result(2, 3) = -(far+near)/(far-near);
	return result;
}

Matrix Matrix::ortho_symmetric(float width, float height)
{
	return ortho(-width/2, width/2, -height/2, height/2, -1, 1);
}

Matrix Matrix::ortho_origin_bottom_left(float width, float height)
{
	return ortho(0, width, 0, height, -1, 1);
}

Matrix Matrix::ortho_origin_top_left(float width, float height)
{
	return ortho(0, width, height, 0, -1, 1);
}

Matrix Matrix::frustum(float left, float right, float bottom, float top, float near, float far)
{
	if(left==right || bottom==top || near<=0 || near>=far)
		throw std::invalid_argument("Matrix::frustum");

	Matrix result;
	result(0, 0) = 2*near/(right-left);
	result(1, 1) = 2*near/(top-bottom);
	result(0, 2) = (right+left)/(right-left);
	result(1, 2) = (top+bottom)/(top-bottom);
	result(2, 2) = -(far+near)/(far-near);
	result(3, 2) = -1;
	result(2, 3) = -2*far*near/(far-near);
	result(3, 3) = 0;
	return result;
}

Matrix Matrix::frustum_symmetric(float width, float height, float near, float far)
{
	return frustum(-width/2, width/2, -height/2, height/2, near, far);
}

Matrix Matrix::perspective(float fov, float aspect, float near, float far)
{
	float top = std::tan(fov/2)*near;
	float right = top*aspect;
	return frustum(-right, right, -top, top, near, far);
}

/* The skipped terms are products with exact zeros and ones, which leave
finite sums unchanged; the remaining terms are added in the order of the
full product. */
Matrix& Matrix::translate(const Vector3& offset)
{
	for(unsigned r=0; r<4; ++r)
	{
		const Matrix& m = *this;
		float sum = 0.0f;
		sum += m(r, 0)*offset[0];
		sum += m(r, 1)*offset[1];
		sum += m(r, 2)*offset[2];
		sum += m(r, 3);
		(*this)(r, 3) = sum;
	}
	return *this;
}

Matrix& Matrix::rotate(float angle, const Vector3& axis)
{
	const Matrix rot = rotation(angle, axis);
	for(unsigned r=0; r<4; ++r)
	{
		const float row[3] = { (*this)(r, 0), (*this)(r, 1), (*this)(r, 2) };
		for(unsigned c=0; c<3; ++c)
		{
			float sum = 0.0f;
			for(unsigned k=0; k<3; ++k)
				sum += row[k]*rot(k, c);
			(*this)(r, c) = sum;
		}
	}
	return *this;
}

Matrix& Matrix::scale(const Vector3& factors)
{
	for(unsigned c=0; c<3; ++c)
		for(unsigned r=0; r<4; ++r)
			(*this)(r, c) *= factors[c];
	return *this;
}

Matrix operator*(const Matrix& left, const Matrix& right)
{
	Matrix result = left;
	result *= right;
	return result;
}

Matrix::Vector4 operator*(const Matrix& matrix, const Matrix::Vector4& vector)
{
	Matrix::Vector4 result;
	for(unsigned r=0; r<4; ++r)
	{
		float sum = 0.0f;
		for(unsigned k=0; k<4; ++k)
			sum += matrix(r, k)*vector[k];
		result[r] = sum;
	}
	return result;
}

} // namespace Vyn::GL
