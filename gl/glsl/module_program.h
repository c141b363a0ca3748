// A program compiled from a built-in module or from module source text.
#pragma once

#include <string>

#include "gl/program.h"

namespace Vyn::GL {

/* A text without ';', longer than five characters and ending in ".glsl" is
the name of a built-in module (IO::file_not_found with the text when there is
none); any other text is module source named "<string>".  Imports come from
the built-in modules only.  Linked at construction; throws the compiler's,
the shaders' and link's errors.  Stored in a collection as a Program. */
class ModuleProgram: public Program
{
public:
	explicit ModuleProgram(const std::string& module_or_source);
};

} // namespace Vyn::GL
