// The error of a GL-side operation called in a state that does not allow it.
#pragma once

#include <stdexcept>
#include <string>

namespace Vyn::GL {

// The message names the refusing operation ("Pose::set_armature").
class invalid_operation: public std::logic_error
{
public:
	explicit invalid_operation(const std::string& message): std::logic_error(message) { }
};

} // namespace Vyn::GL
