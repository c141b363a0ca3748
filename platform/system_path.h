// The system form of an engine path name.
#pragma once

#include <string>

namespace Vyn::Platform {

// Whether the first component is a drive ("C:"): such a path has no system form
// and reaches the system as not found.
bool starts_with_drive(const std::string& path);

// The path with every '\' turned into '/'.
std::string posix_path(const std::string& path);

} // namespace Vyn::Platform
