// A uniform square matrix of floats, column after column.
#pragma once

#include <algorithm>

#include "gl/detail/clipped_write.h"
#include "gl/uniform.h"

namespace Vyn::GL {

// T is float; R and C are both 2, 3 or 4.
template<typename T, unsigned R, unsigned C>
class UniformMatrix: public Uniform
{
public:
	using BaseType = T;
	static constexpr unsigned component_count = R*C;

private:
	T values[R*C];

public:
	// Copies R×C elements, column-major.
	explicit UniformMatrix(const T* elements) { std::copy(elements, elements+R*C, values); }

	void apply(int location) const override { apply(location, 1, values); }
	// glUniformMatrix{2,3,4}fv with count elements, never transposed.
	static void apply(int location, unsigned count, const T* elements);

	void store(const Program::UniformInfo& member, char* destination, std::size_t space) const override
	{
		store(member, destination, space, values);
	}
	// Column j of one element at j times the member's matrix stride.
	static void store(const Program::UniformInfo& member, char* destination, std::size_t space, const T* elements)
	{
		for(unsigned j = 0; j<C; ++j)
			Detail::write_clipped(destination, space, std::size_t(j)*member.matrix_stride, elements+j*R, R*sizeof(T));
	}

	UniformMatrix* clone() const override { return new UniformMatrix(values); }
};

template<>
void UniformMatrix<float, 2, 2>::apply(int location, unsigned count, const float* elements);
template<>
void UniformMatrix<float, 3, 3>::apply(int location, unsigned count, const float* elements);
template<>
void UniformMatrix<float, 4, 4>::apply(int location, unsigned count, const float* elements);

} // namespace Vyn::GL
