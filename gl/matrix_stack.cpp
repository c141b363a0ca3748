// A stack of matrices whose top places what is built or drawn.
#include "gl/matrix_stack.h"

namespace Vyn::GL {

MatrixStack::MatrixStack()
{
	matrices.reserve(32);
	matrices.emplace_back();
}

void MatrixStack::set_top(const Matrix& matrix)
{
	top() = matrix;
}

MatrixStack& MatrixStack::operator*=(const Matrix& matrix)
{
	top() *= matrix;
	return *this;
}

void MatrixStack::push()
{
	matrices.push_back(top());
}

void MatrixStack::pop()
{
	if(matrices.size()==1)
		throw stack_underflow("MatrixStack::pop()");
	matrices.pop_back();
}

} // namespace Vyn::GL
