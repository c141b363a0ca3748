// Readable type names.
#pragma once

#include <string>

namespace Vyn::Debug {

// The readable form of a name from std::type_info::name; the name itself when
// it cannot be demangled.
std::string demangle(const std::string& name);

} // namespace Vyn::Debug
