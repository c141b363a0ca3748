// A uniform vector of 2, 3 or 4 ints or floats.
#pragma once

#include <algorithm>

#include "gl/detail/clipped_write.h"
#include "gl/uniform.h"

namespace Vyn::GL {

// T is int or float, N 2, 3 or 4.
template<typename T, unsigned N>
class UniformVector: public Uniform
{
public:
	using BaseType = T;
	static constexpr unsigned component_count = N;

private:
	T values[N];

public:
	// Copies N components.
	explicit UniformVector(const T* components) { std::copy(components, components+N, values); }

	void apply(int location) const override { apply(location, 1, values); }
	// glUniform{2,3,4}{i,f}v with count elements.
	static void apply(int location, unsigned count, const T* components);

	void store(const Program::UniformInfo& member, char* destination, std::size_t space) const override
	{
		store(member, destination, space, values);
	}
	// One element's N components, 4 bytes each, back to back.
	static void store(const Program::UniformInfo&, char* destination, std::size_t space, const T* components)
	{
		Detail::write_clipped(destination, space, 0, components, N*sizeof(T));
	}

	UniformVector* clone() const override { return new UniformVector(values); }
};

template<>
void UniformVector<int, 2>::apply(int location, unsigned count, const int* components);
template<>
void UniformVector<float, 2>::apply(int location, unsigned count, const float* components);
template<>
void UniformVector<int, 3>::apply(int location, unsigned count, const int* components);
template<>
void UniformVector<float, 3>::apply(int location, unsigned count, const float* components);
template<>
void UniformVector<int, 4>::apply(int location, unsigned count, const int* components);
template<>
void UniformVector<float, 4>::apply(int location, unsigned count, const float* components);

} // namespace Vyn::GL
