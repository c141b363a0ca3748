// The 4x4 float matrix with multiplication and inversion.
#pragma once

#include <stdexcept>
#include <string>

namespace Vyn {
namespace LinAl {

// Thrown by Matrix4x4::inverse for a singular matrix; the message is empty.
class not_invertible: public std::domain_error
{
public:
	not_invertible(): std::domain_error(std::string()) { }
};

// 16 floats in column-major order: row r, column c is at index 4c + r.
class Matrix4x4
{
private:
	float elements[16];

public:
	// The identity.
	Matrix4x4();
	// From 16 values in column-major order.
	explicit Matrix4x4(const float *column_major);

	float &operator()(unsigned row, unsigned column) { return elements[column*4+row]; }
	float operator()(unsigned row, unsigned column) const { return elements[column*4+row]; }
	const float *data() const { return elements; }

	// this = this × other.
	Matrix4x4 &operator*=(const Matrix4x4 &other);

	// Gaussian elimination with partial pivoting; throws not_invertible
	// when a pivot is exactly zero.  This matrix is left unchanged.
	Matrix4x4 inverse() const;

private:
	void swap_rows(unsigned a, unsigned b);
	void subtract_row(unsigned target, unsigned source, float factor);
	void divide_row(unsigned row, float divisor);
	unsigned pivot_row(unsigned column) const;
};

} // namespace LinAl
} // namespace Vyn
