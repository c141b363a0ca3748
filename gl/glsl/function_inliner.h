// Replaces calls of inlineable functions whose body starts with a return by the returned expression.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "gl/glsl/program_compiler.h"
#include "gl/glsl/program_parser.h"

namespace Vyn {
namespace GL {

/* Calls are replaced where they are an operand, a member access's left side,
an initialiser or an argument; the copy of the returned expression is put in
parentheses where the operator around it would otherwise bind it
differently.  A call stays where a local of the caller has a name that the
returned expression uses, which would then name the local.  The function
itself stays for the unused-function pass. */
class ProgramCompiler::FunctionInliner: public Visitor
{
private:
	// Where a replaced call stood, for choosing parentheses.
	struct Place
	{
		unsigned precedence;  // of the operator around; 0 where any expression fits
		bool left_side;
		bool right_to_left;
	};

	std::set<ProgramSyntax::FunctionDeclaration*> inlineable;
	// Functions being walked, which are not expanded again inside themselves
	// (functions that call each other).
	std::set<ProgramSyntax::FunctionDeclaration*> walking;
	// Names declared in the open scopes of the function being walked.
	std::vector<std::set<std::string>> local_names;
	unsigned extract_result = 0;
	RefPtr<ProgramSyntax::Expression> inline_result;

public:
	explicit FunctionInliner(const std::set<ProgramSyntax::FunctionDeclaration*>& functions): inlineable(functions) { }

	using Visitor::visit;

	void visit(ProgramSyntax::Block& block) override;
	void visit(ProgramSyntax::MemberAccess& memacc) override;
	void visit(ProgramSyntax::UnaryExpression& unary) override;
	void visit(ProgramSyntax::BinaryExpression& binary) override;
	void visit(ProgramSyntax::FunctionCall& call) override;
	void visit(ProgramSyntax::VariableDeclaration& var) override;
	void visit(ProgramSyntax::FunctionDeclaration& func) override;
	void visit(ProgramSyntax::Return& ret) override;

private:
	void visit_and_inline(RefPtr<ProgramSyntax::Expression>& expr, const Place& place);
	bool names_a_local(ProgramSyntax::Expression& expr) const;
	static unsigned precedence_of(const ProgramSyntax::Expression& expr);
	static const ProgramParser::Operator& find_operator(const std::string& token, ProgramParser::OperatorType type);
};

} // namespace GL
} // namespace Vyn
