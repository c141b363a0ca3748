/*
 * Nulls each declaration, definition and type link that points into the removal set, and removes
 * interface variables inside removed statements from the stage; inside_removed carries the removal
 * state down through nested statements.
 */
#include "gl/glsl/detail/link_cleaner.h"

#include "core/scoped_assign.h"

namespace Vyn {
namespace GL {
namespace Detail {

using namespace ProgramSyntax;

void LinkCleaner::visit(Block& block)
{
	for(const RefPtr<Node>& statement: block.body)
	{
		// The flag is restored after each statement, so it covers only the statements below a
		// removed one.
		const ScopedAssign<bool> removed(inside_removed, inside_removed || to_remove.count(statement.get()));
		statement->visit(*this);
	}
}

void LinkCleaner::visit(VariableReference& var)
{
	clear_if_removed(var.declaration);
}

void LinkCleaner::visit(MemberAccess& memacc)
{
	clear_if_removed(memacc.declaration);
	Visitor::visit(memacc);
}

void LinkCleaner::visit(Assignment& assign)
{
	clear_if_removed(assign.target_declaration);
	Visitor::visit(static_cast<BinaryExpression&>(assign));
}

void LinkCleaner::visit(FunctionCall& call)
{
	clear_if_removed(call.declaration);
	Visitor::visit(call);
}

void LinkCleaner::visit(VariableDeclaration& var)
{
	clear_if_removed(var.type_declaration);
	if(inside_removed || to_remove.count(&var))
		forget_interface(var);
	Visitor::visit(var);
}

void LinkCleaner::visit(FunctionDeclaration& func)
{
	clear_if_removed(func.definition);
	Visitor::visit(func);
}

void LinkCleaner::forget_interface(VariableDeclaration& var)
{
	for(auto* variables: { &stage->in_variables, &stage->out_variables })
	{
		auto i = variables->find(var.name);
		// Only an entry pointing at this very declaration goes; one for another declaration of
		// that name stays.
		if(i!=variables->end() && i->second==&var)
			variables->erase(i);
	}
	// The partner is unlinked only when it points back here.
	if(var.linked_declaration && var.linked_declaration->linked_declaration==&var)
		var.linked_declaration->linked_declaration = nullptr;
	var.linked_declaration = nullptr;
}

} // namespace Detail
} // namespace GL
} // namespace Vyn
