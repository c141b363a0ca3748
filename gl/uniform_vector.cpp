/*
 * Gives each of the six int and float vector uniforms of 2, 3 or 4 components its GL upload. Each
 * call passes count whole vectors, so components must hold count times N values.
 */
#include "gl/uniform_vector.h"

#include "gl/extensions.h"

namespace Vyn::GL {

// count counts vectors, not components: two ivec2 elements read four ints.
template<>
void UniformVector<int, 2>::apply(int location, unsigned count, const int* components)
{
	glUniform2iv(location, count, components);
}

template<>
void UniformVector<float, 2>::apply(int location, unsigned count, const float* components)
{
	glUniform2fv(location, count, components);
}

template<>
void UniformVector<int, 3>::apply(int location, unsigned count, const int* components)
{
	glUniform3iv(location, count, components);
}

template<>
void UniformVector<float, 3>::apply(int location, unsigned count, const float* components)
{
	glUniform3fv(location, count, components);
}

template<>
void UniformVector<int, 4>::apply(int location, unsigned count, const int* components)
{
	glUniform4iv(location, count, components);
}

template<>
void UniformVector<float, 4>::apply(int location, unsigned count, const float* components)
{
	glUniform4fv(location, count, components);
}

} // namespace Vyn::GL
