/*
 * Carries out the walks the passes share. Visitor::apply sets stage for the length of one walk;
 * BlockModifier walks each block and, after every statement, carries out the insertions and
 * removal its visit asked for; NodeRemover erases listed statements and detaches listed
 * initialisers, clearing a removed variable's interface entries and link.
 */
#include "gl/glsl/program_compiler_visitor.h"

#include "core/scoped_assign.h"

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

void ProgramCompilerBase::Visitor::apply(Stage& s)
{
	const ScopedAssign<Stage*> current(stage, &s);
	s.content.visit(*this);
}

void ProgramCompilerBase::BlockModifier::visit(Block& block)
{
	for(NodeList<Node>::iterator i = block.body.begin(); i!=block.body.end(); )
	{
		// Held here, so that the statement outlives its visit even if the visit unlinks it.
		const RefPtr<Node> statement = *i;
		statement->visit(*this);
		apply_and_increment(block, i);
	}
}

void ProgramCompilerBase::BlockModifier::flatten_block(Block& block)
{
	insert_nodes.insert(insert_nodes.end(), block.body.begin(), block.body.end());
	remove_node = true;
}

void ProgramCompilerBase::BlockModifier::apply_and_increment(Block& block, NodeList<Node>::iterator& i)
{
	block.body.insert(i, insert_nodes.begin(), insert_nodes.end());
	insert_nodes.clear();
	if(remove_node)
		i = block.body.erase(i);
	else
		++i;
	// Cleared after every statement, so one statement's requests never carry over to the next.
	remove_node = false;
}

void ProgramCompilerBase::NodeRemover::visit(Block& block)
{
	for(NodeList<Node>::iterator i = block.body.begin(); i!=block.body.end(); )
	{
		const RefPtr<Node> statement = *i;
		statement->visit(*this);
		// Checked after the visit, so removals nested inside the statement are done before it
		// goes.
		if(to_remove.count(statement.get()))
			i = block.body.erase(i);
		else
			++i;
	}
}

void ProgramCompilerBase::NodeRemover::visit(VariableDeclaration& var)
{
	if(to_remove.count(&var))
	{
		if(stage)
		{
			// The interface maps are keyed by name, so any in, out or location entry under that
			// name is dropped.
			stage->in_variables.erase(var.name);
			stage->out_variables.erase(var.name);
			stage->locations.erase(var.name);
		}
		// The partner's back link is cleared so it no longer points at the removed declaration.
		if(var.linked_declaration)
			var.linked_declaration->linked_declaration = nullptr;
	}
	else if(var.init_expression && to_remove.count(var.init_expression.get()))
		var.init_expression = RefPtr<Expression>();
}

void ProgramCompilerBase::NodeRemover::visit(Iteration& iter)
{
	if(iter.init_statement && to_remove.count(iter.init_statement.get()))
		iter.init_statement = RefPtr<Node>();
	Visitor::visit(iter);
}

} // namespace GL
} // namespace Vyn
