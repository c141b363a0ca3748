// The 4x4 transformation matrix of placements, views, projections and animations.
#include "gl/matrix.h"

#include <cmath>
#include <stdexcept>

namespace Vyn::GL {

Matrix Matrix::translation(const Vector3& offset)
{
	// The default Matrix is the identity; only rows 0 to 2 of column 3, elements 12 to 14, are
	// set.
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

Matrix Matrix::ortho(float left, float right, float bottom, float top, float near, float far)
{
	// Only equality is tested, so reversed ranges pass and flip their axis.
	if(left==right || bottom==top || near==far)
		throw std::invalid_argument("Matrix::ortho");

	Matrix result;
	result(0, 0) = 2/(right-left);
	result(1, 1) = 2/(top-bottom);
	// Negative because near and far are distances along −z; near −1 and far 1 give (2, 2) = −1.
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
	// bottom = height and top = 0 give (1, 1) = −2/height, so y = 0 maps to +1, the top edge.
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
	// Row 3 puts −z into w for the perspective divide, and (3, 3) drops the identity's 1.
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
	// Half the near-plane height comes from half the vertical angle; fov π/2 and near 1 give top
	// 1, and aspect 2 then gives right 2.
	float top = std::tan(fov/2)*near;
	float right = top*aspect;
	return frustum(-right, right, -top, top, near, far);
}

Matrix::Vector4 operator*(const Matrix& matrix, const Matrix::Vector4& vector)
{
	Matrix::Vector4 result;
	for(unsigned r=0; r<4; ++r)
	{
		float sum = 0.0f;
		// Row r of the matrix dotted with the vector.
		for(unsigned k=0; k<4; ++k)
			sum += matrix(r, k)*vector[k];
		result[r] = sum;
	}
	return result;
}

} // namespace Vyn::GL
