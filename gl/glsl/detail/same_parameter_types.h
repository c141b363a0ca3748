// Tells overloads of a function name apart by their parameters.
#pragma once

#include "gl/glsl/program_syntax.h"

namespace Vyn {
namespace GL {
namespace Detail {

// Whether two declarations take parameters of the same types in the same
// order, as a prototype and its definition do.
bool same_parameter_types(const ProgramSyntax::FunctionDeclaration& first, const ProgramSyntax::FunctionDeclaration& second);

} // namespace Detail
} // namespace GL
} // namespace Vyn
