/*
 * Gives the int and float scalar uniforms their GL upload; each passes count consecutive values at
 * location in one call.
 */
#include "gl/uniform_scalar.h"

#include "gl/extensions.h"

namespace Vyn::GL {

template<>
void UniformScalar<int>::apply(int location, unsigned count, const int* values)
{
	glUniform1iv(location, count, values);
}

template<>
void UniformScalar<float>::apply(int location, unsigned count, const float* values)
{
	glUniform1fv(location, count, values);
}

} // namespace Vyn::GL
