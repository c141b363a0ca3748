// Fixed-size vectors of linear algebra.
#pragma once

namespace Vyn {
namespace LinAl {

// The storage of a vector: N components in order, contiguous, nothing else.
template<typename T, unsigned N>
struct VectorComponents
{
	T components[N] = { };

	T &operator[](unsigned i) { return components[i]; }
	const T &operator[](unsigned i) const { return components[i]; }
};

// A value type; default-constructed vectors are zero.
template<typename T, unsigned N>
class Vector: public VectorComponents<T, N>
{
public:
	Vector() = default;

	template<typename... U>
		requires(sizeof...(U)==N)
	Vector(U... values): VectorComponents<T, N>{ { static_cast<T>(values)... } } { }
};

} // namespace LinAl
} // namespace Vyn
