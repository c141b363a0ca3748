// The exception for an extension that the context does not offer.
#pragma once

#include <stdexcept>
#include <string>

namespace Vyn {
namespace GL {

// The message is the extension name.
class unsupported_extension: public std::runtime_error
{
public:
	explicit unsupported_extension(const std::string& name): std::runtime_error(name) { }
};

} // namespace GL
} // namespace Vyn
