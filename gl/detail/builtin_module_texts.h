// The texts of the built-in shading-language modules, compiled in from
// gl/shaderlib/*.glsl at build time.
#pragma once

namespace Vyn::GL::Detail {

struct BuiltinModuleText
{
	const char* name;  // the file name, "common.glsl"
	const char* text;  // NUL-terminated
	unsigned size;
};

// In file-name order.
extern const BuiltinModuleText builtin_module_texts[];
extern const unsigned builtin_module_count;

} // namespace Vyn::GL::Detail
