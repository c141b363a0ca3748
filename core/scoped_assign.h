// Assigns a variable for the span of a scope.
#pragma once

#include <utility>

#include "core/non_copyable.h"

namespace Vyn {

// Gives the variable a value and restores the previous one on every way out
// of the scope, exceptions included.
template<typename T>
class ScopedAssign: private NonCopyable
{
public:
	ScopedAssign(T& variable, const T& value):
		target(variable),
		saved(variable)
	{
		target = value;
	}

	~ScopedAssign() { target = std::move(saved); }

private:
	T& target;
	T saved;
};

} // namespace Vyn
