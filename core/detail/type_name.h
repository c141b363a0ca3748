// Readable type names for exception messages.
#pragma once

#include <string>
#include <typeinfo>

namespace Vyn::Detail {

// The readable name of a type, after skipping one leading '*' of its name.
std::string type_name(const std::type_info& type);

} // namespace Vyn::Detail
