// The exception for image data that is damaged or ends early.
#pragma once

#include <stdexcept>
#include <string>

namespace Vyn::Graphics {

class bad_image_data: public std::runtime_error
{
public:
	explicit bad_image_data(const std::string& message): std::runtime_error(message) { }
};

} // namespace Vyn::Graphics
