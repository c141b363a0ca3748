#include "gl/glsl/unused_function_locator.h"

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

void ProgramCompiler::UnusedFunctionLocator::visit(FunctionCall& call)
{
	Visitor::visit(call);
	unused_nodes.erase(call.declaration);
	if(call.declaration && call.declaration->definition!=call.declaration)
		used_definitions.insert(call.declaration->definition);
}

// "main" counts as defined by its body, even an empty one.
void ProgramCompiler::UnusedFunctionLocator::visit(FunctionDeclaration& func)
{
	Visitor::visit(func);
	const bool entry_point = (func.name=="main" && func.definition==&func);
	if(!entry_point && !used_definitions.count(&func))
		unused_nodes.insert(&func);
}

} // namespace GL
} // namespace Vyn
