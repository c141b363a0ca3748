// The failure to compile a shader or to link a program.
#pragma once

#include <stdexcept>
#include <string>

namespace Vyn::GL {

// The message is the GL info log of the shader or program that failed.
class compile_error: public std::runtime_error
{
public:
	explicit compile_error(const std::string& info_log): std::runtime_error(info_log) { }
};

} // namespace Vyn::GL
