// Binds an object for a scope and puts back what was bound before.
#pragma once

#include "core/non_copyable.h"
#include "gl/binding_traits.h"

namespace Vyn {
namespace GL {

template<typename T>
class BindingGuard: private NonCopyable
{
public:
	using Traits = BindingTraits<T>;
	using Target = typename Traits::Target;

	// Binds the object, or with null unbinds the type when anything is bound.
	// The guard of the object already bound does nothing at either end.
	explicit BindingGuard(const T* object, Target target_ = Target()):
		target(target_),
		remembered(Traits::current(target)),
		restore(object != remembered)
	{
		if(object)
			Traits::bind(*object, target);
		else if(remembered)
			Traits::unbind(target);
	}

	// Binds the remembered object again, or unbinds when there was none.
	~BindingGuard()
	{
		if(!restore)
			return;
		if(remembered)
			Traits::bind(*remembered, target);
		else
			Traits::unbind(target);
	}

private:
	Target target;
	const T* remembered;
	bool restore;
};

} // namespace GL
} // namespace Vyn
