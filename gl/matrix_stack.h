// A stack of matrices whose top places what is built or drawn.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "gl/matrix.h"

namespace Vyn::GL {

// Removing the last entry of a stack; the message names the refusing operation.
class stack_underflow: public std::logic_error
{
public:
	explicit stack_underflow(const std::string& message): std::logic_error(message) { }
};

// Never empty: a new stack holds one identity.
class MatrixStack
{
private:
	std::vector<Matrix> matrices;

public:
	MatrixStack();

	Matrix& top() { return matrices.back(); }
	const Matrix& top() const { return matrices.back(); }
	void set_top(const Matrix& matrix);

	// top = top · matrix.
	MatrixStack& operator*=(const Matrix& matrix);
	void multiply(const Matrix& matrix) { *this *= matrix; }

	// Pushes a copy of the top.
	void push();
	// Throws stack_underflow "MatrixStack::pop()" when one matrix is left.
	void pop();
};

} // namespace Vyn::GL
