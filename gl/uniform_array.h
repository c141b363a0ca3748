// A uniform array of scalars, vectors or 4x4 matrices.
#pragma once

#include <vector>

#include "gl/uniform.h"
#include "gl/uniform_matrix.h"
#include "gl/uniform_scalar.h"
#include "gl/uniform_vector.h"

namespace Vyn::GL {

// T is UniformScalar, UniformVector or UniformMatrix<float, 4, 4>.
template<typename T>
class UniformArray: public Uniform
{
public:
	using BaseType = typename T::BaseType;

private:
	// count elements of T's component count each.
	std::vector<BaseType> data;
	unsigned count;

public:
	// Copies count elements.
	UniformArray(unsigned count_, const BaseType* elements):
		data(elements, elements+std::size_t(count_)*T::component_count),
		count(count_)
	{ }

	void apply(int location) const override { T::apply(location, count, data.data()); }

	// Element i at i times the member's array stride.
	void store(const Program::UniformInfo& member, char* destination, std::size_t space) const override
	{
		for(unsigned i = 0; i<count; ++i)
		{
			const std::size_t offset = std::size_t(i)*member.array_stride;
			if(offset>=space)
				return;
			T::store(member, destination+offset, space-offset, data.data()+std::size_t(i)*T::component_count);
		}
	}

	UniformArray* clone() const override { return new UniformArray(*this); }
};

} // namespace Vyn::GL
