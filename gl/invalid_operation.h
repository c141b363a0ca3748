// The exception for a GL object operation called in a state that does not allow it.
#pragma once

#include <stdexcept>
#include <string>

namespace Vyn {
namespace GL {

// The message names the refusing operation ("Program::bind").
class invalid_operation: public std::logic_error
{
public:
	explicit invalid_operation(const std::string& operation): std::logic_error(operation) { }
};

} // namespace GL
} // namespace Vyn
