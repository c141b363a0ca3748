// The 4x4 float matrix with multiplication and inversion.
#include "core/matrix4x4.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Vyn {
namespace LinAl {

// Gauss-Jordan elimination on a copy: b starts as the identity and receives each row operation
// done to a, so b ends as the inverse.
Matrix4x4 Matrix4x4::inverse() const
{
	Matrix4x4 a = *this;
	Matrix4x4 b;

	for(unsigned c=0; c<4; ++c)
	{
		unsigned p = a.pivot_row(c);
		if(a(p, c)==0.0f)
			throw not_invertible();
		if(p!=c)
		{
			a.swap_rows(p, c);
			b.swap_rows(p, c);
		}

		for(unsigned r=c+1; r<4; ++r)
		{
			float factor = a(r, c)/a(c, c);
			a.subtract_row(r, c, factor);
			b.subtract_row(r, c, factor);
		}

		// Read the pivot once, because divide_row turns a(c, c) into 1 before b's row would be
		// scaled.
		float pivot = a(c, c);
		a.divide_row(c, pivot);
		b.divide_row(c, pivot);
	}

	// Back substitution over a's unit upper triangle, columns 3 down to 1, so row c of b is
	// already final before it is subtracted from the rows above.
	for(unsigned c=3; c>0; --c)
		for(unsigned r=0; r<c; ++r)
			b.subtract_row(r, c, a(r, c));

	return b;
}

void Matrix4x4::swap_rows(unsigned a, unsigned b)
{
	for(unsigned c=0; c<4; ++c)
		std::swap((*this)(a, c), (*this)(b, c));
}

void Matrix4x4::subtract_row(unsigned target, unsigned source, float factor)
{
	for(unsigned c=0; c<4; ++c)
		(*this)(target, c) -= factor*(*this)(source, c);
}

void Matrix4x4::divide_row(unsigned row, float divisor)
{
	for(unsigned c=0; c<4; ++c)
		(*this)(row, c) /= divisor;
}

// Ties go to the lowest row.
unsigned Matrix4x4::pivot_row(unsigned column) const
{
	unsigned best = column;
	// Only rows at or below the diagonal compete, since the rows above already hold earlier
	// pivots.
	for(unsigned r=column+1; r<4; ++r)
		if(std::fabs((*this)(r, column))>std::fabs((*this)(best, column)))
			best = r;
	return best;
}

} // namespace LinAl
} // namespace Vyn
