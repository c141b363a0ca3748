/*
 * Drops precision statements from the blocks being walked and clears the precision qualifier of
 * variable declarations.
 */
#include "gl/glsl/precision_remover.h"

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

void ProgramCompiler::PrecisionRemover::visit(Precision&)
{
	remove_node = true;
}

void ProgramCompiler::PrecisionRemover::visit(VariableDeclaration& var)
{
	var.precision.clear();
}

} // namespace GL
} // namespace Vyn
