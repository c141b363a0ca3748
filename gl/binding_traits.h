// How the binding scope objects bind, unbind and ask for a bindable type.
#pragma once

namespace Vyn {
namespace GL {

// For types with one binding: T::current(), bind() and T::unbind(). Types
// bound to a target or a unit specialise it, with that as the Target.
template<typename T>
struct BindingTraits
{
	struct Target { };

	static const T* current(Target) { return T::current(); }
	static void bind(const T& object, Target) { object.bind(); }
	static void unbind(Target) { T::unbind(); }
};

} // namespace GL
} // namespace Vyn
