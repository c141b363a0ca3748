// Orders the top-level declarations of a stage so that everything is declared before it is used.
#pragma once

#include <set>

#include "gl/glsl/program_compiler.h"

namespace Vyn {
namespace GL {

/* Structs move ahead of the first variable or function, variables ahead of
the first function, and each function behind the functions it calls, as far
as calls are resolved.  Other statements (precision statements, interface
layouts) stay where they are.  Functions that call each other stay in place. */
class ProgramCompiler::DeclarationReorderer: public Visitor
{
private:
	enum Kind
	{
		NO_DECLARATION,
		LAYOUT,
		STRUCT,
		VARIABLE,
		FUNCTION
	};

	unsigned scope_level = 0;
	Kind kind = NO_DECLARATION;
	std::set<ProgramSyntax::Node*> ordered_funcs;
	std::set<ProgramSyntax::Node*> needed_funcs;

public:
	using Visitor::visit;

	void visit(ProgramSyntax::Block& block) override;
	void visit(ProgramSyntax::FunctionCall& call) override;
	void visit(ProgramSyntax::InterfaceLayout& layout) override;
	void visit(ProgramSyntax::StructDeclaration& strct) override;
	void visit(ProgramSyntax::VariableDeclaration& var) override;
	void visit(ProgramSyntax::InterfaceBlock& iface) override;
	void visit(ProgramSyntax::FunctionDeclaration& func) override;

private:
	void group_declarations(ProgramSyntax::Block& block);
	void order_functions(ProgramSyntax::Block& block);
	Kind classify(ProgramSyntax::Node& statement);
};

} // namespace GL
} // namespace Vyn
