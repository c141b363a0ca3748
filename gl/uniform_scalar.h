// A single int or float uniform.
#pragma once

#include "gl/detail/clipped_write.h"
#include "gl/uniform.h"

namespace Vyn::GL {

// T is int or float.
template<typename T>
class UniformScalar: public Uniform
{
public:
	using BaseType = T;
	// Components of one element, for UniformArray.
	static constexpr unsigned component_count = 1;

private:
	T value;

public:
	explicit UniformScalar(T value_): value(value_) { }

	void apply(int location) const override { apply(location, 1, &value); }
	// glUniform1iv or glUniform1fv with count elements.
	static void apply(int location, unsigned count, const T* values);

	void store(const Program::UniformInfo& member, char* destination, std::size_t space) const override
	{
		store(member, destination, space, &value);
	}
	// One element's 4 bytes.
	static void store(const Program::UniformInfo&, char* destination, std::size_t space, const T* values)
	{
		Detail::write_clipped(destination, space, 0, values, sizeof(T));
	}

	UniformScalar* clone() const override { return new UniformScalar(value); }
};

template<>
void UniformScalar<int>::apply(int location, unsigned count, const int* values);
template<>
void UniformScalar<float>::apply(int location, unsigned count, const float* values);

} // namespace Vyn::GL
