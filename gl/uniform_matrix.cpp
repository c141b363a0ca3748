/*
 * Specialisations send float matrix uniforms of sizes 2, 3 and 4 through the matching
 * glUniformMatrix call; GL_FALSE means the elements are read without transposing.
 */
#include "gl/uniform_matrix.h"

#include "gl/extensions.h"

namespace Vyn::GL {

template<>
void UniformMatrix<float, 2, 2>::apply(int location, unsigned count, const float* elements)
{
	glUniformMatrix2fv(location, count, GL_FALSE, elements);
}

template<>
void UniformMatrix<float, 3, 3>::apply(int location, unsigned count, const float* elements)
{
	glUniformMatrix3fv(location, count, GL_FALSE, elements);
}

template<>
void UniformMatrix<float, 4, 4>::apply(int location, unsigned count, const float* elements)
{
	glUniformMatrix4fv(location, count, GL_FALSE, elements);
}

} // namespace Vyn::GL
