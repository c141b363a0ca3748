/*
 * Builds immutable blend states, checking at construction that MIN, MAX and the subtract equations
 * have their extensions, and applies them through Bindable, so rebinding the current state makes
 * no GL call; alpha, additive and additive_alpha are shared static instances.
 */
#include "gl/blend.h"

#include "gl/extension_requirement.h"
#include "gl/extensions.h"

namespace Vyn {
namespace GL {

Blend::Blend(BlendFactor source, BlendFactor destination):
	src_factor(source),
	dst_factor(destination)
{ }

Blend::Blend(BlendEquation equation, BlendFactor source, BlendFactor destination):
	eq(equation),
	src_factor(source),
	dst_factor(destination)
{
	if(eq==MIN || eq==MAX)
	{
		// As a function-local static, the requirement is built, and so checked, only on the first
		// such construction.
		static ExtensionRequirement minmax(EXT_blend_minmax);
	}
	else if(eq==SUBTRACT || eq==REVERSE_SUBTRACT)
	{
		static ExtensionRequirement subtract(EXT_blend_subtract);
	}
}

void Blend::bind() const
{
	if(!set_current(this))
		return;

	glEnable(GL_BLEND);
	if(EXT_blend_minmax)
		glBlendEquation(eq);
	glBlendFunc(src_factor, dst_factor);
}

void Blend::unbind()
{
	if(set_current(nullptr))
		glDisable(GL_BLEND);
}

const Blend& Blend::alpha()
{
	static const Blend state(ADD, SRC_ALPHA, ONE_MINUS_SRC_ALPHA);
	return state;
}

const Blend& Blend::additive()
{
	static const Blend state(ADD, ONE, ONE);
	return state;
}

const Blend& Blend::additive_alpha()
{
	static const Blend state(ADD, SRC_ALPHA, ONE);
	return state;
}

} // namespace GL
} // namespace Vyn
