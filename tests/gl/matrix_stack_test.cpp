/*
 * Checks the matrix stack: a new stack's top equals the default Matrix, push copies the top so
 * that later changes are undone by pop, and popping the only matrix throws stack_underflow and
 * leaves the top as it was.
 */
#include <gtest/gtest.h>

#include "gl/matrix_stack.h"

namespace {

using Vyn::GL::Matrix;
using Vyn::GL::MatrixStack;
using Vector3 = Matrix::Vector3;

void expect_equal(const Matrix& actual, const Matrix& expected)
{
	for(unsigned e=0; e<16; ++e)
		EXPECT_EQ(actual[e], expected[e]) << "element " << e;
}

} // namespace

TEST(MatrixStack, PushAndPopKeepTheMatrixBelow)
{
	MatrixStack stack;
	expect_equal(stack.top(), Matrix());

	const Matrix placed = Matrix::translation(Vector3(1, 2, 3));
	stack.set_top(placed);
	stack.push();
	expect_equal(stack.top(), placed);

	// Both *= and multiply append on the right, so the expected top is placed*scaling*rotation in
	// that order.
	stack *= Matrix::scaling(Vector3(2, 2, 2));
	stack.multiply(Matrix::rotation(1.0f, Vector3(0, 1, 0)));
	expect_equal(stack.top(), placed*Matrix::scaling(Vector3(2, 2, 2))*Matrix::rotation(1.0f, Vector3(0, 1, 0)));

	stack.pop();
	expect_equal(stack.top(), placed);
}

TEST(MatrixStack, TheLastMatrixCannotBePopped)
{
	MatrixStack stack;
	const Matrix placed = Matrix::translation(Vector3(4, 5, 6));
	stack.set_top(placed);
	try
	{
		stack.pop();
		FAIL() << "no exception";
	}
	catch(const Vyn::GL::stack_underflow& e)
	{
		EXPECT_STREQ(e.what(), "MatrixStack::pop()");
	}
	expect_equal(stack.top(), placed);
}
