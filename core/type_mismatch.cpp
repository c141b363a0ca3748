// type_mismatch and its message.
#include "core/type_mismatch.h"

#include "core/detail/type_name.h"
#include "strings/format.h"

namespace Vyn {

namespace {

// Builds two lines, expected type first, each named through Detail::type_name; the constructor
// hands this text to runtime_error.
std::string message(const std::type_info& expected, const std::type_info& actual)
{
	return format("expected: %s\nactual: %s", Detail::type_name(expected), Detail::type_name(actual));
}

} // namespace

type_mismatch::type_mismatch(const std::type_info& expected, const std::type_info& actual):
	std::runtime_error(message(expected, actual))
{ }

} // namespace Vyn
