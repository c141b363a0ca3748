/*
 * Resolves names against a stack of blocks whose variables maps are refilled as declarations are
 * walked, so a reference finds only declarations walked before it. The type field carries the
 * struct type of the expression just resolved, letting member accesses chain, while record_target,
 * assignment_target and self_referencing collect an assignment's target from its left side and
 * note reads of that target on its right side.
 */
#include "gl/glsl/variable_resolver.h"

#include "core/scoped_assign.h"

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

void ProgramCompiler::VariableResolver::apply(Stage& s)
{
	// The built-ins sit at the bottom, so a stage declaration of the same name shadows them.
	Stage* builtins = get_builtins(s.type);
	if(builtins)
		blocks.push_back(&builtins->content);
	try
	{
		Visitor::apply(s);
	}
	catch(...)
	{
		// Emptied on the throwing path as well, so a later apply starts with an empty stack.
		blocks.clear();
		throw;
	}
	blocks.clear();
}

void ProgramCompiler::VariableResolver::enter(Block& block)
{
	blocks.push_back(&block);
	block.variables.clear();
}

// A body whose scope the function or loop has opened already is walked in it.
void ProgramCompiler::VariableResolver::visit(Block& block)
{
	if(!blocks.empty() && blocks.back()==&block)
	{
		Visitor::visit(block);
		return;
	}

	enter(block);
	Visitor::visit(block);
	blocks.pop_back();
}

void ProgramCompiler::VariableResolver::visit(VariableReference& var)
{
	var.declaration = nullptr;
	type = nullptr;
	// Innermost scope first, so an inner declaration shadows an outer one of the same name.
	for(auto i = blocks.rbegin(); i!=blocks.rend(); ++i)
	{
		auto j = (*i)->variables.find(var.name);
		if(j!=(*i)->variables.end())
		{
			var.declaration = j->second;
			type = j->second->type_declaration;
			break;
		}
	}

	if(record_target)
	{
		// A second variable on the left side leaves the assignment without a target.
		if(!assignment_target)
			assignment_target = var.declaration;
		else
		{
			assignment_target = nullptr;
			record_target = false;
		}
	}
	else if(var.declaration && var.declaration==assignment_target)
		self_referencing = true;
}

void ProgramCompiler::VariableResolver::visit(MemberAccess& memacc)
{
	type = nullptr;
	memacc.left->visit(*this);
	memacc.declaration = nullptr;
	if(!type)
		return;

	// For "a.b.c" the left walk leaves b's struct type in type, and c is looked up among that
	// struct's members.
	const std::map<std::string, VariableDeclaration*>& members = type->members.variables;
	auto i = members.find(memacc.member);
	if(i!=members.end())
	{
		memacc.declaration = i->second;
		type = i->second->type_declaration;
	}
	else
		type = nullptr;
}

void ProgramCompiler::VariableResolver::visit(BinaryExpression& binary)
{
	if(binary.oper=="[")
	{
		{
			// The index goes first so that type ends up holding the left side's type:
			// "lights[i].position" resolves position against the element's struct. Index variables
			// are reads, never the target.
			const ScopedAssign<bool> index_is_read(record_target, false);
			binary.right->visit(*this);
		}
		type = nullptr;
		binary.left->visit(*this);
	}
	else
	{
		binary.left->visit(*this);
		binary.right->visit(*this);
		type = nullptr;
	}
}

/* The target and the self reference of an enclosing assignment come back
after this one, so that "a = b = c" does not give b to the outer one. */
void ProgramCompiler::VariableResolver::visit(Assignment& assign)
{
	VariableDeclaration* const outer_target = assignment_target;
	const bool outer_self_referencing = self_referencing;
	{
		const ScopedAssign<bool> recording(record_target, true);
		assignment_target = nullptr;
		assign.left->visit(*this);
	}

	self_referencing = false;
	assign.right->visit(*this);
	// Compound operators such as "+=" read the target too.
	assign.self_referencing = (self_referencing || assign.oper!="=");
	assign.target_declaration = assignment_target;

	assignment_target = outer_target;
	self_referencing = outer_self_referencing;
}

void ProgramCompiler::VariableResolver::visit(StructDeclaration& strct)
{
	Visitor::visit(strct);
	// Registered after its members are walked, in the current scope, for the declarations that
	// follow.
	blocks.back()->types[strct.name] = &strct;
}

void ProgramCompiler::VariableResolver::visit(VariableDeclaration& var)
{
	// The outermost scope that declares the type wins.
	for(auto i = blocks.rbegin(); i!=blocks.rend(); ++i)
	{
		auto j = (*i)->types.find(var.type);
		if(j!=(*i)->types.end())
			var.type_declaration = j->second;
	}

	if(!block_interface.empty() && var.interface.empty())
		var.interface = block_interface;

	Visitor::visit(var);

	// Registered after the initialiser is walked, so in "float x = x;" the right x resolves to an
	// outer declaration. Interface block members also go into the scope holding the block.
	blocks.back()->variables[var.name] = &var;
	if(anonymous && blocks.size()>=2)
		blocks[blocks.size()-2]->variables[var.name] = &var;
}

void ProgramCompiler::VariableResolver::visit(InterfaceBlock& iface)
{
	const ScopedAssign<bool> members_visible(anonymous, true);
	const ScopedAssign<std::string> members_interface(block_interface, iface.interface);
	Visitor::visit(iface);
}

void ProgramCompiler::VariableResolver::visit(FunctionDeclaration& func)
{
	// The body scope opens first so that parameters land in it; visit(Block) then finds it on top
	// and does not push it again.
	enter(func.body);
	Visitor::visit(func);
	blocks.pop_back();
}

void ProgramCompiler::VariableResolver::visit(Iteration& iter)
{
	enter(iter.body);
	Visitor::visit(iter);
	blocks.pop_back();
}

} // namespace GL
} // namespace Vyn
