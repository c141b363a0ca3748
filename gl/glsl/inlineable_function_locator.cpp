/*
 * Finds parameterless definitions that are called at most once, never from their own body, under a
 * name with a single definition. Declarations add candidates, each call raises its definition's
 * count and drops it at a second or recursive call, and apply finally drops overloaded names.
 */
#include "gl/glsl/inlineable_function_locator.h"

#include "core/scoped_assign.h"

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

void ProgramCompiler::InlineableFunctionLocator::apply(Stage& s)
{
	Visitor::apply(s);
	std::erase_if(inlineable, [this](const FunctionDeclaration* def){ return overloaded_names.count(def->name); });
}

void ProgramCompiler::InlineableFunctionLocator::visit(FunctionCall& call)
{
	if(call.declaration && call.declaration->definition)
	{
		FunctionDeclaration* def = call.declaration->definition;
		unsigned& count = refcounts[def];
		++count;
		if(count>1 || def==current_function)
			inlineable.erase(def);
	}
	Visitor::visit(call);
}

void ProgramCompiler::InlineableFunctionLocator::visit(FunctionDeclaration& func)
{
	if(func.definition==&func && !defined_names.insert(func.name).second)
		overloaded_names.insert(func.name);
	// A definition already called before this declaration is walked is not added.
	if(func.definition && !refcounts[func.definition] && func.parameters.empty())
		inlineable.insert(func.definition);

	const ScopedAssign<FunctionDeclaration*> current(current_function, &func);
	Visitor::visit(func);
}

} // namespace GL
} // namespace Vyn
