// Binds an object for a scope and unbinds its type afterwards.
#pragma once

#include "core/non_copyable.h"
#include "gl/binding_traits.h"

namespace Vyn {
namespace GL {

template<typename T>
class ScopedBind: private NonCopyable
{
public:
	using Traits = BindingTraits<T>;
	using Target = typename Traits::Target;

	// Binds the object; with null unbinds the type at once and does nothing at scope end.
	explicit ScopedBind(const T* object, Target target_ = Target()):
		target(target_),
		bound(object != nullptr)
	{
		if(object)
			Traits::bind(*object, target);
		else
			Traits::unbind(target);
	}

	~ScopedBind()
	{
		if(bound)
			Traits::unbind(target);
	}

private:
	Target target;
	bool bound;
};

} // namespace GL
} // namespace Vyn
