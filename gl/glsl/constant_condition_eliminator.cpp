/*
 * Walks a GLSL syntax tree, recording the initialiser of each constant and of each variable
 * declared in a nested scope, and uses those values to replace an if whose condition is constant
 * by its taken branch and to remove a loop whose condition is false before the first pass. Any
 * write, whether an assignment, ++ or --, or an out or inout argument, drops the written
 * variable's record so that later conditions see no stale values. A loop's body is first walked in
 * record_only mode, which only forgets writes, and then walked again to rewrite it. Replacements
 * reach BlockModifier through insert_nodes and remove_node.
 */
#include "gl/glsl/constant_condition_eliminator.h"

#include "core/scoped_assign.h"

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

void ProgramCompiler::ConstantConditionEliminator::visit(Block& block)
{
	{
		// ScopedAssign restores the level even when the walk throws; afterwards the block's
		// variables leave scope and their records are dropped.
		const ScopedAssign<unsigned> level(scope_level, scope_level+1);
		BlockModifier::visit(block);
	}
	for(const auto& entry: block.variables)
		variable_values.erase(entry.second);
}

void ProgramCompiler::ConstantConditionEliminator::visit(UnaryExpression& unary)
{
	// The operand is still walked, since it may hold writes of its own.
	if(unary.oper=="++" || unary.oper=="--")
		forget_written(*unary.expression);
	BlockModifier::visit(unary);
}

// The operands are walked for writes nested in them ("a = b = c", "a[i++] = c").
void ProgramCompiler::ConstantConditionEliminator::visit(Assignment& assign)
{
	variable_values.erase(assign.target_declaration);
	BlockModifier::visit(static_cast<BinaryExpression&>(assign));
}

void ProgramCompiler::ConstantConditionEliminator::visit(FunctionCall& call)
{
	// Arguments are walked first; parameters are matched by position, and arguments without a
	// parameter, or calls without a resolved declaration, forget nothing.
	BlockModifier::visit(call);
	if(!call.declaration)
		return;

	const NodeArray<VariableDeclaration>& params = call.declaration->parameters;
	for(std::size_t i = 0; i<params.size() && i<call.arguments.size(); ++i)
		if(params[i]->interface=="out" || params[i]->interface=="inout")
			forget_written(*call.arguments[i]);
}

void ProgramCompiler::ConstantConditionEliminator::visit(VariableDeclaration& var)
{
	// The initialiser is walked first, so that a write inside it, as in "int b = a++", is
	// forgotten before b is recorded.
	if(var.init_expression)
		var.init_expression->visit(*this);
	// At the outermost scope only constants are recorded.
	if(var.constant || scope_level>1)
		variable_values[&var] = var.init_expression.get();
}

void ProgramCompiler::ConstantConditionEliminator::visit(Conditional& cond)
{
	float value;
	// In record_only mode nothing is rewritten; otherwise any non-zero value takes the body, e.g.
	// a condition 2 > 1 evaluating to 1.
	if(!record_only && evaluate(*cond.condition, value))
		replace_by_branch(value!=0.0f ? cond.body : cond.else_body);
	else
		BlockModifier::visit(cond);
}

void ProgramCompiler::ConstantConditionEliminator::visit(Iteration& iter)
{
	// Null when the initialiser is an expression or absent.
	VariableDeclaration* init_var = dynamic_cast<VariableDeclaration*>(iter.init_statement.get());
	if(!record_only)
	{
		if(iter.condition)
		{
			// The initialiser is walked first, so its recorded value takes part in the test, e.g.
			// "i < 3" after "int i = 5" when i is recorded.
			if(iter.init_statement)
				iter.init_statement->visit(*this);
			float value;
			if(evaluate(*iter.condition, value) && value==0.0f)
			{
				// An initialiser that is an expression runs before the first test.
				if(iter.init_statement && !init_var)
					insert_nodes.push_back(iter.init_statement);
				remove_node = true;
				variable_values.erase(init_var);
				return;
			}
		}

		// The first walk forgets whatever the loop writes, so that the second walk does not treat
		// those variables as constant in later passes.
		const ScopedAssign<bool> forget_only(record_only, true);
		BlockModifier::visit(iter);
	}

	// When record_only was already set, this is the only walk.
	BlockModifier::visit(iter);
	// The loop's own variable goes out of scope with the loop.
	variable_values.erase(init_var);
}

bool ProgramCompiler::ConstantConditionEliminator::evaluate(Expression& expr, float& value) const
{
	// result_valid is false unless the expression reduces to a constant with the recorded values.
	ExpressionEvaluator evaluator(variable_values);
	expr.visit(evaluator);
	value = evaluator.result;
	return evaluator.result_valid;
}

/* The branch is first walked for what it writes, since its statements are not
visited again in this run.  A branch that declares variables stays a block of
its own, so that its names cannot clash with those around it. */
void ProgramCompiler::ConstantConditionEliminator::replace_by_branch(Block& branch)
{
	{
		const ScopedAssign<bool> forget_only(record_only, true);
		branch.visit(*this);
	}

	// Only the branch's direct statements are checked for declarations.
	bool declares = false;
	for(const RefPtr<Node>& statement: branch.body)
		declares = (declares || dynamic_cast<VariableDeclaration*>(statement.get()));
	if(!declares)
	{
		flatten_block(branch);
		return;
	}

	// The RefPtr takes ownership at once; the new block copies the branch's statements, types and
	// variables and keeps its braces.
	Block* inner = new Block;
	RefPtr<Node> node(inner);
	inner->use_braces = true;
	inner->body.insert(inner->body.end(), branch.body.begin(), branch.body.end());
	inner->types = branch.types;
	inner->variables = branch.variables;
	insert_nodes.push_back(node);
	remove_node = true;
}

void ProgramCompiler::ConstantConditionEliminator::forget_written(Expression& target)
{
	// Goes down through indexing and member access, so "a[i].x = 1" forgets all of a; a root that
	// is not a variable reference forgets nothing.
	Expression* root = &target;
	while(true)
	{
		if(BinaryExpression* binary = dynamic_cast<BinaryExpression*>(root); binary && binary->oper=="[")
			root = binary->left.get();
		else if(MemberAccess* memacc = dynamic_cast<MemberAccess*>(root))
			root = memacc->left.get();
		else
			break;
	}
	if(VariableReference* var = dynamic_cast<VariableReference*>(root))
		variable_values.erase(var->declaration);
}

} // namespace GL
} // namespace Vyn
