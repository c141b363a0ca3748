// A stack of matrices whose top places what is built or drawn, and the two
// stacks that mirror the fixed-function modelview and projection matrices.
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

/* Never empty: a new stack holds one identity.  A legacy stack loads its top
into its GL matrix after every change (sync_legacy); the others touch no GL. */
class MatrixStack
{
private:
	// GL_MODELVIEW or GL_PROJECTION for a legacy stack, else 0.
	unsigned gl_mode = 0;
	std::vector<Matrix> matrices;

	explicit MatrixStack(unsigned mode);

public:
	MatrixStack();

	Matrix& top() { return matrices.back(); }
	const Matrix& top() const { return matrices.back(); }
	void set_top(const Matrix& matrix);

	// top = top · matrix.
	MatrixStack& operator*=(const Matrix& matrix);
	void multiply(const Matrix& matrix) { *this *= matrix; }

	// Pushes a copy of the top; the GL matrix already equals it.
	void push();
	// Throws stack_underflow "MatrixStack::pop()" when one matrix is left.
	void pop();

	/* For a legacy stack: selects its matrix mode (only when another one was
	selected last) and loads the top.  Throws unsupported_extension
	"GL_VYN_legacy_features" without the fixed-function pipeline; the stack
	keeps the change that called it. */
	virtual void sync_legacy();

	// Made on first use.
	static MatrixStack& legacy_modelview();
	static MatrixStack& legacy_projection();
};

} // namespace Vyn::GL
