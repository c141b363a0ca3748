// The process-wide library of built-in shading-language modules.
#pragma once

#include "datafile/builtin_source.h"

namespace Vyn {
namespace GL {

// The module texts by file name ("phong.glsl"); made on first use, safe
// against concurrent first calls, destroyed at exit.
DataFile::BuiltinSource& get_builtin_library();

} // namespace GL
} // namespace Vyn
