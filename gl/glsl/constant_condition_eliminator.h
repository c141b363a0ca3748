// Removes conditionals and loops whose conditions are known from constants and local initial values.
#pragma once

#include "gl/glsl/expression_evaluator.h"
#include "gl/glsl/program_compiler.h"

namespace Vyn {
namespace GL {

/* Values are known for constants and for variables inside functions, from
their initialisers, until something may write them: an assignment, "++",
"--", an out or inout argument, or any write inside a loop around the
condition.  A conditional with a known condition gives way to the branch
taken (kept in braces when it declares variables); a loop whose condition is
false on entry goes (its initialiser stays when that is an expression). */
class ProgramCompiler::ConstantConditionEliminator: public BlockModifier
{
private:
	unsigned scope_level = 0;
	bool record_only = false;  // only forget values; judge no condition
	ExpressionEvaluator::ValueMap variable_values;

public:
	using BlockModifier::visit;

	void visit(ProgramSyntax::Block& block) override;
	void visit(ProgramSyntax::UnaryExpression& unary) override;
	void visit(ProgramSyntax::Assignment& assign) override;
	void visit(ProgramSyntax::FunctionCall& call) override;
	void visit(ProgramSyntax::VariableDeclaration& var) override;
	void visit(ProgramSyntax::Conditional& cond) override;
	void visit(ProgramSyntax::Iteration& iter) override;

private:
	// Whether the expression has a known value, and which.
	bool evaluate(ProgramSyntax::Expression& expr, float& value) const;
	void replace_by_branch(ProgramSyntax::Block& branch);
	// Forgets the value of the variable that an expression written to names.
	void forget_written(ProgramSyntax::Expression& target);
};

} // namespace GL
} // namespace Vyn
