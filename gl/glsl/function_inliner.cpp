/*
 * Replaces calls of functions in the inlineable set by a copy of the expression their body
 * returns, walking every expression through visit_and_inline. A call sets extract_result so that
 * visiting the definition clones its return value into inline_result. visit_and_inline then puts
 * the copy in place of the call, parenthesized where the surrounding operator would otherwise
 * regroup it. local_names holds the names declared in each open scope of the function being
 * walked, and walking holds the functions being walked, so a function is not expanded inside
 * itself.
 */
#include "gl/glsl/function_inliner.h"

#include <stdexcept>


namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

namespace {

const unsigned postfix_precedence = 2;
const unsigned comma_precedence = 17;

} // namespace

void ProgramCompiler::FunctionInliner::visit(Block& block)
{
	if(extract_result)
		--extract_result;
	// Scopes are tracked only inside a function; top-level declarations are not local names.
	const bool scope = !local_names.empty();
	if(scope)
		local_names.emplace_back();
	for(const RefPtr<Node>& statement: block.body)
	{
		statement->visit(*this);
		if(extract_result)
			--extract_result;
	}
	if(scope)
		local_names.pop_back();
}

void ProgramCompiler::FunctionInliner::visit(MemberAccess& memacc)
{
	visit_and_inline(memacc.left, { postfix_precedence, true, false });
}

void ProgramCompiler::FunctionInliner::visit(UnaryExpression& unary)
{
	const ProgramParser::Operator& oper = find_operator(unary.oper, unary.prefix ? ProgramParser::PREFIX : ProgramParser::POSTFIX);
	visit_and_inline(unary.expression, { oper.precedence, !unary.prefix, oper.assoc==ProgramParser::RIGHT_TO_LEFT });
}

void ProgramCompiler::FunctionInliner::visit(BinaryExpression& binary)
{
	if(binary.oper=="[")
	{
		visit_and_inline(binary.left, { postfix_precedence, true, false });
		visit_and_inline(binary.right, { 0, false, false });
		return;
	}

	const ProgramParser::Operator& oper = find_operator(binary.oper, ProgramParser::BINARY);
	const bool right_to_left = (oper.assoc==ProgramParser::RIGHT_TO_LEFT);
	visit_and_inline(binary.left, { oper.precedence, true, right_to_left });
	visit_and_inline(binary.right, { oper.precedence, false, right_to_left });
}

void ProgramCompiler::FunctionInliner::visit(FunctionCall& call)
{
	for(RefPtr<Expression>& arg: call.arguments)
		visit_and_inline(arg, { comma_precedence, false, false });

	FunctionDeclaration* def = (call.declaration ? call.declaration->definition : nullptr);
	if(def && inlineable.count(def) && !walking.count(def))
	{
		// The body's block takes this to 1 and each statement takes it lower. For "{ return a*b;
		// }" the return sees 1 and is cloned, while after "float t = a;" a later return sees 0.
		extract_result = 2;
		def->visit(*this);
		// A copy that mentions a name declared locally at the call site would bind to that local,
		// so the call stays.
		if(inline_result && names_a_local(*inline_result))
			inline_result = RefPtr<Expression>();
	}
	else
		inline_result = RefPtr<Expression>();
}

void ProgramCompiler::FunctionInliner::visit(VariableDeclaration& var)
{
	if(!local_names.empty())
		local_names.back().insert(var.name);
	if(var.init_expression)
		visit_and_inline(var.init_expression, { comma_precedence, false, false });
}

void ProgramCompiler::FunctionInliner::visit(FunctionDeclaration& func)
{
	// A function already being walked stays in walking until its outer walk ends.
	const bool entered = walking.insert(&func).second;
	local_names.emplace_back();
	Visitor::visit(func);
	local_names.pop_back();
	if(entered)
		walking.erase(&func);
}

// Variables and functions alike: a local variable also hides a function.
bool ProgramCompiler::FunctionInliner::names_a_local(Expression& expr) const
{
	NodeGatherer<VariableReference> variables;
	NodeGatherer<FunctionCall> calls;
	expr.visit(variables);
	expr.visit(calls);
	std::vector<std::string> names;
	for(const VariableReference* var: variables.get_result())
		names.push_back(var->name);
	for(const FunctionCall* call: calls.get_result())
		names.push_back(call->name);
	for(const std::set<std::string>& scope: local_names)
		for(const std::string& name: names)
			if(scope.count(name))
				return true;
	return false;
}

void ProgramCompiler::FunctionInliner::visit(Return& ret)
{
	Visitor::visit(ret);
	if(extract_result && ret.expression)
		inline_result = clone_link(ret.expression);
}

void ProgramCompiler::FunctionInliner::visit_and_inline(RefPtr<Expression>& expr, const Place& place)
{
	inline_result = RefPtr<Expression>();
	expr->visit(*this);
	if(inline_result)
	{
		const unsigned inner = precedence_of(*inline_result);
		// An operator of equal precedence needs parentheses on the side against its associativity.
		// For x-f() where f returns a-b the result is x-(a-b), while f()-x becomes a-b-x.
		const bool grouped_wrong = (place.left_side==place.right_to_left ? inner>=place.precedence : inner>place.precedence);
		// A place of precedence 0, the index inside brackets, never needs parentheses.
		if(place.precedence && grouped_wrong)
		{
			ParenthesizedExpression* parexpr = new ParenthesizedExpression;
			RefPtr<Expression> wrapped(parexpr);
			parexpr->expression = inline_result;
			expr = wrapped;
		}
		else
			expr = inline_result;
	}
	inline_result = RefPtr<Expression>();
}

// The precedence of the expression's outermost operator; 0 for primary expressions.
unsigned ProgramCompiler::FunctionInliner::precedence_of(const Expression& expr)
{
	if(const BinaryExpression* binary = dynamic_cast<const BinaryExpression*>(&expr))
		return binary->oper=="[" ? postfix_precedence : find_operator(binary->oper, ProgramParser::BINARY).precedence;
	if(const UnaryExpression* unary = dynamic_cast<const UnaryExpression*>(&expr))
		return find_operator(unary->oper, unary->prefix ? ProgramParser::PREFIX : ProgramParser::POSTFIX).precedence;
	if(dynamic_cast<const MemberAccess*>(&expr))
		return postfix_precedence;
	return 0;
}

const ProgramParser::Operator& ProgramCompiler::FunctionInliner::find_operator(const std::string& token, ProgramParser::OperatorType type)
{
	// The table ends at the first entry whose type is zero.
	for(const ProgramParser::Operator* oper = ProgramParser::operators; oper->type; ++oper)
		if(oper->type==type && token==oper->token)
			return *oper;
	throw std::logic_error("FunctionInliner::find_operator");
}

} // namespace GL
} // namespace Vyn
