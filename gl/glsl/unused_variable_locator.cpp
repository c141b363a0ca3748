/*
 * Walks a stage once with a stack of per-scope maps in variables. The bottom map holds stage-level
 * declarations, and each function, conditional and loop pushes a map that merge_down folds into
 * the one below when the construct ends. A read clears a variable's pending writes, and a whole,
 * unconditional write makes the pending writes of its scope dead; merge_down carries that outward.
 * Structs and interface blocks enter the result when declared and leave it when used. apply counts
 * definitions before the walk, so a call can tell whether every definition of its name has been
 * walked.
 */
#include "gl/glsl/unused_variable_locator.h"

#include <utility>

#include "core/scoped_assign.h"

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

void ProgramCompiler::UnusedVariableLocator::apply(Stage& s)
{
	const ScopedAssign<Stage*> current(stage, &s);
	// Counts the definitions of each name; visit(FunctionDeclaration) takes one off after walking
	// a definition, so a call that finds a nonzero count comes before, or inside, a definition of
	// its name.
	for(const RefPtr<Node>& statement: s.content.body)
		if(const FunctionDeclaration* func = dynamic_cast<const FunctionDeclaration*>(statement.get()))
			if(func->definition==func)
				++unwalked_definitions[func->name];
	variables.emplace_back();
	s.content.visit(*this);

	// Aggregate members are decided with their block; any other stage-level variable that is not
	// kept goes together with every write still pending on it.
	for(const auto& entry: variables.back())
		if(!aggregates.count(entry.first) && !is_kept(*entry.first, entry.second))
		{
			unused_nodes.insert(entry.first);
			unused_nodes.insert(entry.second.assignments.begin(), entry.second.assignments.end());
		}
	variables.pop_back();
}

bool ProgramCompiler::UnusedVariableLocator::is_kept(const VariableDeclaration& var, const VariableInfo& info) const
{
	if(info.referenced)
		return true;
	if(var.interface!="out")
		return false;
	return stage->type==FRAGMENT || var.linked_declaration || var.name.compare(0, 3, "gl_")==0;
}

void ProgramCompiler::UnusedVariableLocator::record_read(VariableDeclaration* var)
{
	// operator[] adds an entry with local false for a variable declared further out, so the read
	// travels outward through merge_down.
	VariableInfo& info = variables.back()[var];
	info.assignments.clear();
	info.referenced = true;
}

void ProgramCompiler::UnusedVariableLocator::record_assignment(VariableDeclaration* var, Node* node, bool self_referencing)
{
	VariableInfo& info = variables.back()[var];
	// A whole write makes the writes pending in this scope dead: for "x = 1; x = 2;" the first
	// statement enters unused_nodes here. Writes that keep part of the old value, such as "x += 1"
	// or "v[i] = 1", only join the pending list.
	if(!self_referencing)
	{
		unused_nodes.insert(info.assignments.begin(), info.assignments.end());
		info.assignments.clear();
	}
	info.assignments.push_back(node);
	// Within its own scope the write happens whenever that scope runs; the function and
	// conditional walks set the flag again before merge_down.
	info.conditionally_assigned = false;
}

void ProgramCompiler::UnusedVariableLocator::visit(VariableReference& var)
{
	// A member's use keeps its struct or block; an unresolved name may be an interface block's
	// instance name, which keeps that block.
	auto i = aggregates.find(var.declaration);
	if(i!=aggregates.end())
		unused_nodes.erase(i->second);
	else if(!var.declaration)
	{
		auto j = instances.find(var.name);
		if(j!=instances.end())
			unused_nodes.erase(j->second);
	}

	if(var.declaration && !assignment_target)
		record_read(var.declaration);
}

// A write to a member or a swizzle leaves the rest of the variable as it was.
void ProgramCompiler::UnusedVariableLocator::visit(MemberAccess& memacc)
{
	if(assignment_target)
		assign_to_subscript = true;
	Visitor::visit(memacc);
	unused_nodes.erase(memacc.declaration);
}

void ProgramCompiler::UnusedVariableLocator::visit(BinaryExpression& binary)
{
	if(binary.oper!="[")
	{
		Visitor::visit(binary);
		return;
	}

	// In "a[i] = 1;" a is the target, written only in part, while i is read, so assignment_target
	// is off for the index.
	if(assignment_target)
		assign_to_subscript = true;
	binary.left->visit(*this);
	const ScopedAssign<bool> index_is_read(assignment_target, false);
	binary.right->visit(*this);
}

/* Only the assignment that a statement consists of can be removed as a dead
write; the target of one nested in an expression counts as read. */
void ProgramCompiler::UnusedVariableLocator::visit(Assignment& assign)
{
	// In "y = (x = 1);" the inner assignment is not the statement's expression, so it is not
	// removable and its target x counts as read.
	const bool removable = (&assign==statement_expression && assign.target_declaration);
	if(removable)
		assign_to_subscript = false;
	{
		// A self-referencing assignment such as "x += 1" or "x = x + 1" reads its target, so the
		// left side is walked as a read.
		const ScopedAssign<bool> target(assignment_target, removable && !assign.self_referencing);
		assign.left->visit(*this);
	}
	assign.right->visit(*this);
	if(removable)
		assignment = &assign;
}

void ProgramCompiler::UnusedVariableLocator::visit(FunctionCall& call)
{
	Visitor::visit(call);
	if(!call.declaration)
		return;
	// operator[] gives 0 for names no definition in this stage has. While a definition is
	// unwalked, every variable in the bottom map so far counts as read; otherwise the reads
	// collected from the walked definitions are used.
	if(unwalked_definitions[call.name])
	{
		for(const auto& entry: variables.front())
			record_read(entry.first);
	}
	else
		for(VariableDeclaration* var: global_reads[call.name])
			record_read(var);
}

void ProgramCompiler::UnusedVariableLocator::visit(ExpressionStatement& expr)
{
	// The statement node is recorded as the write, so the whole statement goes when the write is
	// dead.
	assignment = nullptr;
	{
		const ScopedAssign<Expression*> top(statement_expression, expr.expression.get());
		Visitor::visit(expr);
	}
	if(assignment && !aggregates.count(assignment->target_declaration))
		record_assignment(assignment->target_declaration, &expr, assignment->self_referencing || assign_to_subscript);
}

void ProgramCompiler::UnusedVariableLocator::visit_aggregate(Node& node, Block& members)
{
	// While the members are walked, aggregate makes their declarations map to it instead of
	// becoming variables.
	unused_nodes.insert(&node);
	const ScopedAssign<Node*> inside(aggregate, &node);
	members.visit(*this);
}

void ProgramCompiler::UnusedVariableLocator::visit(StructDeclaration& strct)
{
	visit_aggregate(strct, strct.members);
}

void ProgramCompiler::UnusedVariableLocator::visit(InterfaceBlock& iface)
{
	if(!iface.instance_name.empty())
		instances[iface.instance_name] = &iface;
	visit_aggregate(iface, iface.members);
}

void ProgramCompiler::UnusedVariableLocator::visit(VariableDeclaration& var)
{
	// local means declared in the innermost map's scope; at stage level this marks globals, which
	// apply judges rather than merge_down. An initialiser is the first write, so in "float x =
	// 1.0; x = 2.0;" the initialiser is dead.
	if(aggregate)
		aggregates[&var] = aggregate;
	else
	{
		variables.back()[&var].local = true;
		if(var.init_expression)
			record_assignment(&var, var.init_expression.get(), false);
	}
	unused_nodes.erase(var.type_declaration);
	Visitor::visit(var);
}

void ProgramCompiler::UnusedVariableLocator::visit(FunctionDeclaration& func)
{
	variables.emplace_back();
	Visitor::visit(func);

	// The function may not run at all; parameters are never removed, and what
	// is written to out and inout parameters leaves the function.
	for(auto& entry: variables.back())
		entry.second.conditionally_assigned = true;
	for(const RefPtr<VariableDeclaration>& param: func.parameters)
	{
		VariableInfo& info = variables.back()[param.get()];
		info.referenced = true;
		if(param->interface=="out" || param->interface=="inout")
			info.assignments.clear();
	}
	// Only a definition contributes: its entries that are read and not local are outer variables
	// read in the body, calls included. The count drops after the walk, so a recursive call in the
	// body still sees its definition as unwalked.
	if(func.definition==&func)
	{
		for(const auto& entry: variables.back())
			if(!entry.second.local && entry.second.referenced)
				global_reads[func.name].insert(entry.first);
		--unwalked_definitions[func.name];
	}
	merge_down();
}

void ProgramCompiler::UnusedVariableLocator::visit(Conditional& cond)
{
	cond.condition->visit(*this);

	// The if body is walked into a fresh map, which is then swapped out; the else body is walked
	// into the empty map the swap leaves.
	variables.emplace_back();
	cond.body.visit(*this);
	BlockVariableMap if_branch;
	if_branch.swap(variables.back());
	cond.else_body.visit(*this);

	// A variable touched in one branch only may stay untouched at run time. For "if(c) x = 1; else
	// x = 2;" x is unconditional with two pending writes, so merge_down makes an earlier outer
	// write of x dead.
	BlockVariableMap& combined = variables.back();
	for(auto& entry: combined)
		if(!if_branch.count(entry.first))
			entry.second.conditionally_assigned = true;
	for(auto& entry: if_branch)
	{
		auto i = combined.find(entry.first);
		if(i==combined.end())
		{
			entry.second.conditionally_assigned = true;
			combined.insert(std::move(entry));
			continue;
		}
		VariableInfo& info = i->second;
		info.assignments.insert(info.assignments.end(), entry.second.assignments.begin(), entry.second.assignments.end());
		info.conditionally_assigned = (info.conditionally_assigned || entry.second.conditionally_assigned);
		info.referenced = (info.referenced || entry.second.referenced);
	}
	merge_down();
}

// A value written late in the body may be read early in the next round.
void ProgramCompiler::UnusedVariableLocator::visit(Iteration& iter)
{
	variables.emplace_back();
	Visitor::visit(iter);
	// For a body "y = x; x = f();" the write to x leaves the pending list, since the next round's
	// read uses it.
	for(auto& entry: variables.back())
		if(!entry.second.local && entry.second.referenced)
			entry.second.assignments.clear();
	merge_down();
}

// Needs at least two maps; the pop comes last because inner and info refer into the popped map.
void ProgramCompiler::UnusedVariableLocator::merge_down()
{
	BlockVariableMap& inner = variables.back();
	BlockVariableMap& outer = variables[variables.size()-2];
	for(auto& entry: inner)
	{
		VariableInfo& info = entry.second;
		// The local's scope ends: unread, its declaration is unused, and its pending writes are
		// dead.
		if(info.local)
		{
			if(!info.referenced)
				unused_nodes.insert(entry.first);
			unused_nodes.insert(info.assignments.begin(), info.assignments.end());
			continue;
		}

		auto i = outer.find(entry.first);
		if(i==outer.end())
		{
			outer.insert(std::move(entry));
			continue;
		}
		VariableInfo& outer_info = i->second;
		// The outer writes are settled when the inner scope read the variable (kept) or wrote it
		// unconditionally without reading (dead): outer pending [s1] with an inner unread
		// unconditional write s2 gives s1 dead and outer pending [s2].
		if(info.referenced || !info.conditionally_assigned)
		{
			if(!info.referenced)
				unused_nodes.insert(outer_info.assignments.begin(), outer_info.assignments.end());
			outer_info.assignments.clear();
		}
		outer_info.conditionally_assigned = info.conditionally_assigned;
		outer_info.referenced = (outer_info.referenced || info.referenced);
		outer_info.assignments.insert(outer_info.assignments.end(), info.assignments.begin(), info.assignments.end());
	}
	variables.pop_back();
}

} // namespace GL
} // namespace Vyn
