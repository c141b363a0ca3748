// The exception for data in no registered image format, or in a variant its loader does not handle.
#pragma once

#include <stdexcept>
#include <string>

namespace Vyn::Graphics {

class unsupported_image_format: public std::runtime_error
{
public:
	explicit unsupported_image_format(const std::string& message): std::runtime_error(message) { }
};

} // namespace Vyn::Graphics
