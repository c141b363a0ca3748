// Type-name demangling through the C++ runtime.
#include "core/demangle.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Vyn::Debug {

std::string demangle(const std::string& name)
{
	int status = 0;
	std::unique_ptr<char, decltype(&std::free)> readable(
		abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), &std::free);
	if(status!=0 || !readable)
		return name;
	return readable.get();
}

} // namespace Vyn::Debug
