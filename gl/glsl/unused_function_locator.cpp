#include "gl/glsl/unused_function_locator.h"

#include <string>

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

// A call may mean any overload of its name, so none of them goes alone.
void ProgramCompiler::UnusedFunctionLocator::apply(Stage& s)
{
	Visitor::apply(s);
	std::set<std::string> used_names;
	for(FunctionDeclaration* def: definitions)
		if(!unused_nodes.count(def))
			used_names.insert(def->name);
	for(FunctionDeclaration* def: definitions)
		if(used_names.count(def->name))
			unused_nodes.erase(def);
}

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
	if(func.definition==&func)
		definitions.push_back(&func);
	const bool entry_point = (func.name=="main" && func.definition==&func);
	if(!entry_point && !used_definitions.count(&func))
		unused_nodes.insert(&func);
}

} // namespace GL
} // namespace Vyn
