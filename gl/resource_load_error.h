// The failure of a resource load that the manager reports from its tick.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Vyn::GL {

class resource_load_error: public std::runtime_error
{
public:
	// "<name>: <text>".
	resource_load_error(const std::string& name, const std::string& text);
	// "<name>: <demangled type of error>: <error.what()>".
	resource_load_error(const std::string& name, const std::exception& error);
};

} // namespace Vyn::GL
