// The exception for a value read as a type it does not hold.
#pragma once

#include <stdexcept>
#include <typeinfo>

namespace Vyn {

class type_mismatch: public std::runtime_error
{
public:
	// "expected: <type>\nactual: <type>", with readable type names.
	type_mismatch(const std::type_info& expected, const std::type_info& actual);
};

} // namespace Vyn
