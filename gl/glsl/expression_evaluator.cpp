/*
 * Each visit leaves its value in result and sets result_valid only when every operand was known.
 * Variable references follow the value map into the expressions that define them, caching each
 * variable's outcome in known.
 */
#include "gl/glsl/expression_evaluator.h"

#include "strings/text_converter.h"

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

void ProgramCompiler::ExpressionEvaluator::visit(Literal& literal)
{
	if(literal.token=="true")
		result = 1.0f;
	else if(literal.token=="false")
		result = 0.0f;
	else
		TextConverter(literal.token) >> result;
	result_valid = true;
}

void ProgramCompiler::ExpressionEvaluator::visit(ParenthesizedExpression& parexpr)
{
	parexpr.expression->visit(*this);
}

void ProgramCompiler::ExpressionEvaluator::visit(VariableReference& var)
{
	auto i = variable_values->find(var.declaration);
	// Unknown variables return without touching result_valid; unary and binary visits clear it
	// before visiting operands, so there they read as unknown.
	if(i==variable_values->end() || !i->second)
		return;

	auto j = known.find(var.declaration);
	if(j==known.end())
	{
		// The empty entry is placed before visiting, so a variable whose definition leads back to
		// itself reads as unknown instead of recursing.
		j = known.emplace(var.declaration, std::nullopt).first;
		result_valid = false;
		i->second->visit(*this);
		if(result_valid)
			j->second = result;
	}
	else
		result_valid = j->second.has_value();
	if(result_valid)
		result = *j->second;
}

void ProgramCompiler::ExpressionEvaluator::visit(UnaryExpression& unary)
{
	result_valid = false;
	unary.expression->visit(*this);
	if(!result_valid)
		return;

	if(unary.oper=="!")
		result = (result==0.0f ? 1.0f : 0.0f);
	else
		result_valid = false;
}

void ProgramCompiler::ExpressionEvaluator::visit(BinaryExpression& binary)
{
	result_valid = false;
	binary.left->visit(*this);
	if(!result_valid)
		return;
	const float left = result;

	result_valid = false;
	binary.right->visit(*this);
	if(!result_valid)
		return;
	const float right = result;

	const std::string& oper = binary.oper;
	// Bools convert to 1.0 or 0.0, so 2<3 gives 1.0 and 1&&0 gives 0.0.
	if(oper=="<")
		result = (left<right);
	else if(oper=="<=")
		result = (left<=right);
	else if(oper==">")
		result = (left>right);
	else if(oper==">=")
		result = (left>=right);
	else if(oper=="==")
		result = (left==right);
	else if(oper=="!=")
		result = (left!=right);
	else if(oper=="&&")
		result = (left!=0.0f && right!=0.0f);
	else if(oper=="||")
		result = (left!=0.0f || right!=0.0f);
	else
		result_valid = false;
}

} // namespace GL
} // namespace Vyn
