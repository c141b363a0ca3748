// Folds an expression of constants and known variable values into a number.
#pragma once

#include <map>
#include <optional>

#include "gl/glsl/node_visitor.h"
#include "gl/glsl/program_compiler.h"

namespace Vyn {
namespace GL {

/* Values are floats; true and false are 1.0 and 0.0.  Literals, parentheses,
"!", comparisons, "&&" and "||" over known values give a valid result; any
other operator or node leaves it invalid.  A literal that is not a number
throws lexical_error. */
class ProgramCompiler::ExpressionEvaluator: public ProgramSyntax::NodeVisitor
{
public:
	// The expression that gives a variable's current value, or null when unknown.
	using ValueMap = std::map<ProgramSyntax::VariableDeclaration*, ProgramSyntax::Expression*>;

private:
	const ValueMap* variable_values;
	// Values already worked out in this evaluation (none while in progress), so
	// that variables defined from other variables cost one visit each.
	std::map<ProgramSyntax::VariableDeclaration*, std::optional<float>> known;

public:
	float result = 0.0f;
	bool result_valid = false;

	explicit ExpressionEvaluator(const ValueMap& values): variable_values(&values) { }

	using NodeVisitor::visit;

	void visit(ProgramSyntax::Literal& literal) override;
	void visit(ProgramSyntax::ParenthesizedExpression& parexpr) override;
	void visit(ProgramSyntax::VariableReference& var) override;
	void visit(ProgramSyntax::UnaryExpression& unary) override;
	void visit(ProgramSyntax::BinaryExpression& binary) override;
};

} // namespace GL
} // namespace Vyn
