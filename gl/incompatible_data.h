// The exception for data that does not fit the GL object it is given to.
#pragma once

#include <stdexcept>
#include <string>

namespace Vyn {
namespace GL {

// The message names the refusing operation ("Texture2D::image").
class incompatible_data: public std::logic_error
{
public:
	explicit incompatible_data(const std::string& operation): std::logic_error(operation) { }
};

} // namespace GL
} // namespace Vyn
