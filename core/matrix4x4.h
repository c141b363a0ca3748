// The 4x4 float matrix with multiplication and inversion.
#pragma once

#include <algorithm>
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
	float elements[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };

public:
	// The identity.
	Matrix4x4() = default;
	// From 16 values in column-major order.
	explicit Matrix4x4(const float *column_major) { std::copy(column_major, column_major+16, elements); }

	float &operator()(unsigned row, unsigned column) { return elements[column*4+row]; }
	float operator()(unsigned row, unsigned column) const { return elements[column*4+row]; }
	const float *data() const { return elements; }

	// this = this × other.
	Matrix4x4 &operator*=(const Matrix4x4 &other)
	{
		float result[16];
		multiply(elements, other.elements, result);
		std::copy(result, result+16, elements);
		return *this;
	}

	// Gaussian elimination with partial pivoting; throws not_invertible
	// when a pivot is exactly zero.  This matrix is left unchanged.
	Matrix4x4 inverse() const;

protected:
	/* result = left × right, 16 column-major floats each; result must not
	overlap the others.  Each element is the sum from zero over k = 0 to 3
	in that order; the four rows of a column go through vector registers
	together. */
	static void multiply(const float *left, const float *right, float *result)
	{
#pragma GCC unroll 4
		for(unsigned c=0; c<4; ++c)
			for(unsigned r=0; r<4; ++r)
				result[c*4+r] = 0.0f+left[r]*right[c*4]+left[4+r]*right[c*4+1]
					+left[8+r]*right[c*4+2]+left[12+r]*right[c*4+3];
	}

private:

	void swap_rows(unsigned a, unsigned b);
	void subtract_row(unsigned target, unsigned source, float factor);
	void divide_row(unsigned row, float divisor);
	unsigned pivot_row(unsigned column) const;
};

} // namespace LinAl
} // namespace Vyn
