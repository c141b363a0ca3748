/*
 * Reorders a stage's top-level statements in two steps: group_declarations moves structs and
 * variables forward, then order_functions moves functions behind the ones they call. Both learn
 * each statement's kind from classify, which visits it and reads kind. Visiting a function also
 * collects into needed_funcs the defined functions its body calls that are not yet ordered.
 */
#include "gl/glsl/declaration_reorderer.h"

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

using Statements = NodeList<Node>;

void ProgramCompiler::DeclarationReorderer::visit(Block& block)
{
	++scope_level;
	// Only the outermost block is reordered; function bodies reached through classify are just
	// walked.
	if(scope_level==1)
	{
		group_declarations(block);
		order_functions(block);
	}
	else
		Visitor::visit(block);
	--scope_level;
}

/* Structs and variables go first, in one walk.  Functions are ordered only
afterwards, so that no insertion point ever rests on a statement that still
has to move. */
void ProgramCompiler::DeclarationReorderer::group_declarations(Block& block)
{
	Statements& body = block.body;
	Statements::iterator struct_point = body.end();
	Statements::iterator variable_point = body.end();
	for(Statements::iterator i = body.begin(); i!=body.end(); )
	{
		// i moves on before current may be spliced away, so the walk continues from the right
		// place.
		const Statements::iterator current = i++;
		const Kind current_kind = classify(**current);

		// For [var a; struct S], a becomes struct_point and S is spliced before it, giving [struct
		// S; var a].
		if(current_kind==STRUCT && struct_point!=body.end())
			body.splice(struct_point, body, current);
		else if(current_kind>STRUCT && struct_point==body.end())
			struct_point = current;

		if(current_kind==VARIABLE && variable_point!=body.end())
		{
			body.splice(variable_point, body, current);
			// A variable moved ahead of the first function is now the first variable, so later
			// structs must go in front of it.
			if(struct_point==variable_point)
				struct_point = current;
		}
		else if(current_kind>VARIABLE && variable_point==body.end())
			variable_point = current;
	}
}

/* Passes over the functions from the first one not yet ordered, while a pass
orders something and leaves something unordered. */
void ProgramCompiler::DeclarationReorderer::order_functions(Block& block)
{
	Statements& body = block.body;
	Statements::iterator function_point = body.end();
	Statements::iterator start = body.begin();
	while(true)
	{
		unsigned unordered = 0;
		bool progress = false;
		for(Statements::iterator i = start; i!=body.end(); )
		{
			const Statements::iterator current = i++;
			if(classify(**current)!=FUNCTION)
				continue;

			if(function_point==body.end())
				function_point = current;
			if(!needed_funcs.empty())
			{
				++unordered;
				continue;
			}

			ordered_funcs.insert(current->get());
			progress = true;
			// For [f calling g; g], the first pass leaves f as the insertion point and splices g
			// before it. The second pass starts at f, finds g ordered and, as f is the insertion
			// point, moves that point past it.
			if(current!=function_point)
				body.splice(function_point, body, current);
			else
				function_point = i;
		}

		if(!unordered || !progress || function_point==body.end())
			break;
		start = function_point;
	}
}

ProgramCompiler::DeclarationReorderer::Kind ProgramCompiler::DeclarationReorderer::classify(Node& statement)
{
	kind = NO_DECLARATION;
	statement.visit(*this);
	return kind;
}

void ProgramCompiler::DeclarationReorderer::visit(FunctionCall& call)
{
	if(call.declaration && call.declaration->definition && !ordered_funcs.count(call.declaration->definition))
		needed_funcs.insert(call.declaration->definition);
	Visitor::visit(call);
}

void ProgramCompiler::DeclarationReorderer::visit(InterfaceLayout&)
{
	kind = LAYOUT;
}

void ProgramCompiler::DeclarationReorderer::visit(StructDeclaration&)
{
	kind = STRUCT;
}

void ProgramCompiler::DeclarationReorderer::visit(VariableDeclaration& var)
{
	Visitor::visit(var);
	kind = VARIABLE;
}

void ProgramCompiler::DeclarationReorderer::visit(InterfaceBlock&)
{
	kind = VARIABLE;
}

void ProgramCompiler::DeclarationReorderer::visit(FunctionDeclaration& func)
{
	needed_funcs.clear();
	func.body.visit(*this);
	// A function that calls itself does not wait for itself.
	needed_funcs.erase(&func);
	kind = FUNCTION;
}

} // namespace GL
} // namespace Vyn
