/*
 * Walks a syntax tree depth first, passing each child to the visitor in a fixed order. Child
 * expressions and statements are entered through their own visit, while embedded Block and Layout
 * members are passed straight to this visitor's overloads. Literal, VariableReference, Import,
 * Precision, Layout and Jump have no overload here.
 */
#include "gl/glsl/traversing_visitor.h"

namespace Vyn {
namespace GL {
namespace ProgramSyntax {

void TraversingVisitor::visit(Block& block)
{
	for(const RefPtr<Node>& statement: block.body)
		statement->visit(*this);
}

void TraversingVisitor::visit(ParenthesizedExpression& parexpr)
{
	// Not checked for an empty link; parse_operand always sets it.
	parexpr.expression->visit(*this);
}

void TraversingVisitor::visit(MemberAccess& memacc)
{
	memacc.left->visit(*this);
}

void TraversingVisitor::visit(UnaryExpression& unary)
{
	unary.expression->visit(*this);
}

void TraversingVisitor::visit(BinaryExpression& binary)
{
	// Both operands are dereferenced without checks; parse_binary always sets both.
	binary.left->visit(*this);
	binary.right->visit(*this);
}

void TraversingVisitor::visit(FunctionCall& call)
{
	for(const RefPtr<Expression>& argument: call.arguments)
		argument->visit(*this);
}

void TraversingVisitor::visit(ExpressionStatement& expr)
{
	expr.expression->visit(*this);
}

void TraversingVisitor::visit(InterfaceLayout& layout)
{
	visit(layout.layout);
}

void TraversingVisitor::visit(StructDeclaration& strct)
{
	visit(strct.members);
}

// The order is layout, then initializer, then array size, which differs from their order in the
// source text.
void TraversingVisitor::visit(VariableDeclaration& var)
{
	if(var.layout)
		var.layout->visit(*this);
	if(var.init_expression)
		var.init_expression->visit(*this);
	if(var.array_size)
		var.array_size->visit(*this);
}

void TraversingVisitor::visit(InterfaceBlock& iface)
{
	visit(iface.members);
}

void TraversingVisitor::visit(FunctionDeclaration& func)
{
	for(const RefPtr<VariableDeclaration>& parameter: func.parameters)
		parameter->visit(*this);
	visit(func.body);
}

void TraversingVisitor::visit(Conditional& cond)
{
	// The condition is required here, while every part of an Iteration is optional.
	cond.condition->visit(*this);
	visit(cond.body);
	visit(cond.else_body);
}

void TraversingVisitor::visit(Iteration& iter)
{
	if(iter.init_statement)
		iter.init_statement->visit(*this);
	if(iter.condition)
		iter.condition->visit(*this);
	if(iter.loop_expression)
		iter.loop_expression->visit(*this);
	visit(iter.body);
}

void TraversingVisitor::visit(Passthrough& pass)
{
	if(pass.subscript)
		pass.subscript->visit(*this);
}

void TraversingVisitor::visit(Return& ret)
{
	if(ret.expression)
		ret.expression->visit(*this);
}

} // namespace ProgramSyntax
} // namespace GL
} // namespace Vyn
