// Links variable references, member accesses and assignments of a stage to their declarations.
#pragma once

#include <string>
#include <vector>

#include "gl/glsl/program_compiler.h"

namespace Vyn {
namespace GL {

/* Scopes run from the stage's built-in declarations through the stage to the
innermost block; a function's parameters and a loop's initialiser belong to
the function's and the loop's body.  Members of interface blocks are visible
by their own names in the enclosing scope.  Names that no scope declares stay
unresolved (null). */
class ProgramCompiler::VariableResolver: public Visitor
{
private:
	std::vector<ProgramSyntax::Block*> blocks;
	ProgramSyntax::StructDeclaration* type = nullptr;  // struct type of the expression just resolved
	bool anonymous = false;
	std::string block_interface;
	bool record_target = false;
	ProgramSyntax::VariableDeclaration* assignment_target = nullptr;
	bool self_referencing = false;

public:
	using Visitor::visit;

	void apply(ProgramSyntax::Stage& s) override;

	void visit(ProgramSyntax::Block& block) override;
	void visit(ProgramSyntax::VariableReference& var) override;
	void visit(ProgramSyntax::MemberAccess& memacc) override;
	void visit(ProgramSyntax::BinaryExpression& binary) override;
	void visit(ProgramSyntax::Assignment& assign) override;
	void visit(ProgramSyntax::StructDeclaration& strct) override;
	void visit(ProgramSyntax::VariableDeclaration& var) override;
	void visit(ProgramSyntax::InterfaceBlock& iface) override;
	void visit(ProgramSyntax::FunctionDeclaration& func) override;
	void visit(ProgramSyntax::Iteration& iter) override;

private:
	// Opens the block's scope; the caller closes it.
	void enter(ProgramSyntax::Block& block);
};

} // namespace GL
} // namespace Vyn
