// The built-in shading-language modules that ship inside the engine.
#pragma once

namespace Vyn::DataFile {
class BuiltinSource;
}

namespace Vyn::GL {

// Registers the thirteen built-in modules in the source under their file
// names ("phong.glsl"); the texts are constants that outlive any source.
void add_builtin_modules(DataFile::BuiltinSource& source);

} // namespace Vyn::GL
