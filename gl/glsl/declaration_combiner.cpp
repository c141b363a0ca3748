/*
 * Merges top-level declarations into earlier ones of the same name, kept in name maps that live as
 * long as this object, so declarations visited in later applications merge with those recorded
 * before.
 */
#include "gl/glsl/declaration_combiner.h"

#include "core/scoped_assign.h"
#include "gl/glsl/detail/same_parameter_types.h"

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

void ProgramCompiler::DeclarationCombiner::visit(Block& block)
{
	// Nested blocks are skipped entirely.
	if(!toplevel)
		return;

	const ScopedAssign<bool> inside(toplevel, false);
	BlockModifier::visit(block);
}

void ProgramCompiler::DeclarationCombiner::visit(VariableDeclaration& var)
{
	auto i = variables.find(var.name);
	if(i==variables.end())
	{
		variables[var.name] = &var;
		return;
	}

	VariableDeclaration& first = *i->second;
	first.type = var.type;
	if(var.init_expression)
		first.init_expression = var.init_expression;
	remove_node = true;
}

void ProgramCompiler::DeclarationCombiner::visit(FunctionDeclaration& func)
{
	std::vector<FunctionDeclaration*>& decls = functions[func.name];
	if(func.definition==&func)
		for(FunctionDeclaration* earlier: decls)
			if(Detail::same_parameter_types(*earlier, func))
			{
				earlier->definition = &func;
				// The earlier declaration becomes a prototype that links to this definition.
				earlier->body.body.clear();
			}
	decls.push_back(&func);
}

} // namespace GL
} // namespace Vyn
