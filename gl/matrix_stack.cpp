// A stack of matrices whose top places what is built or drawn, and the two
// stacks that mirror the fixed-function modelview and projection matrices.
#include "gl/matrix_stack.h"

#include <GL/gl.h>

#include "gl/extension_requirement.h"
#include "gl/extensions.h"

namespace Vyn::GL {

namespace {

// The matrix mode last selected by any legacy stack; the GL starts in GL_MODELVIEW.
unsigned selected_matrix_mode = GL_MODELVIEW;

} // namespace

MatrixStack::MatrixStack()
{
	matrices.reserve(32);
	matrices.emplace_back();
}

MatrixStack::MatrixStack(unsigned mode):
	gl_mode(mode)
{
	matrices.reserve(mode==GL_MODELVIEW ? 32 : 4);
	matrices.emplace_back();
}

void MatrixStack::set_top(const Matrix& matrix)
{
	top() = matrix;
	sync_legacy();
}

MatrixStack& MatrixStack::operator*=(const Matrix& matrix)
{
	top() *= matrix;
	sync_legacy();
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
	sync_legacy();
}

void MatrixStack::sync_legacy()
{
	if(!gl_mode)
		return;
	static ExtensionRequirement legacy(VYN_legacy_features);
	if(selected_matrix_mode!=gl_mode)
	{
		glMatrixMode(gl_mode);
		selected_matrix_mode = gl_mode;
	}
	glLoadMatrixf(top().data());
}

MatrixStack& MatrixStack::legacy_modelview()
{
	static MatrixStack stack(GL_MODELVIEW);
	return stack;
}

MatrixStack& MatrixStack::legacy_projection()
{
	static MatrixStack stack(GL_PROJECTION);
	return stack;
}

} // namespace Vyn::GL
