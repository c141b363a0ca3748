// The error of a standard program whose variables cannot be defined.
#pragma once

#include <stdexcept>
#include <string>

namespace Vyn::GL {

// Bad custom variable text, an array size or a structure type that cannot be
// read; the message is the offending text or a sentence.
class invalid_variable_definition: public std::invalid_argument
{
public:
	explicit invalid_variable_definition(const std::string& message): std::invalid_argument(message) { }
};

} // namespace Vyn::GL
