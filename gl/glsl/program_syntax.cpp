/*
 * Implements the copy, clone and visit members of the syntax tree nodes. Copy constructors copy
 * owned children with clone_link, so a copy owns new heap copies, while sideways raw pointers
 * (declaration, type_declaration, linked_declaration) are copied as they are and keep pointing at
 * the original tree's nodes. Each clone in this file returns a new copy made by the class's copy
 * constructor, and each visit hands the node to the visitor overload for its own class. Nodes with
 * no user copy constructor rely on member copies, where NodeList, NodeArray and Block already
 * clone their elements.
 */
#include "gl/glsl/program_syntax.h"

#include "gl/glsl/node_visitor.h"

namespace Vyn {
namespace GL {
namespace ProgramSyntax {

ParenthesizedExpression::ParenthesizedExpression(const ParenthesizedExpression& other):
	Expression(other),
	expression(clone_link(other.expression))
{ }

// The declaration pointer still names the node that the original access resolved to.
MemberAccess::MemberAccess(const MemberAccess& other):
	Expression(other),
	left(clone_link(other.left)),
	member(other.member),
	declaration(other.declaration)
{ }

UnaryExpression::UnaryExpression(const UnaryExpression& other):
	Expression(other),
	oper(other.oper),
	expression(clone_link(other.expression)),
	prefix(other.prefix)
{ }

BinaryExpression::BinaryExpression(const BinaryExpression& other):
	Expression(other),
	left(clone_link(other.left)),
	oper(other.oper),
	right(clone_link(other.right)),
	after(other.after)
{ }

ExpressionStatement::ExpressionStatement(const ExpressionStatement& other):
	Node(other),
	expression(clone_link(other.expression))
{ }

// A struct's members start out marked as braced, the same as parse_struct_declaration's required
// braces produce.
StructDeclaration::StructDeclaration()
{
	members.use_braces = true;
}

// layout goes through clone_link too, since Layout::clone returns Layout*. The two declaration
// pointers are shared with the original.
VariableDeclaration::VariableDeclaration(const VariableDeclaration& other):
	Node(other),
	constant(other.constant),
	sampling(other.sampling),
	interpolation(other.interpolation),
	interface(other.interface),
	precision(other.precision),
	type(other.type),
	type_declaration(other.type_declaration),
	name(other.name),
	array(other.array),
	array_size(clone_link(other.array_size)),
	init_expression(clone_link(other.init_expression)),
	linked_declaration(other.linked_declaration),
	layout(clone_link(other.layout))
{ }

InterfaceBlock::InterfaceBlock()
{
	members.use_braces = true;
}

// When other is its own definition the copy points at itself, not at other. Otherwise the pointer
// is copied, and a prototype's stays null. The parameters and body clone their nodes through their
// container copies.
FunctionDeclaration::FunctionDeclaration(const FunctionDeclaration& other):
	Node(other),
	return_type(other.return_type),
	name(other.name),
	parameters(other.parameters),
	definition(other.definition==&other ? this : other.definition),
	body(other.body)
{ }

// Both blocks copy by value, which clones their statement lists.
Conditional::Conditional(const Conditional& other):
	Node(other),
	condition(clone_link(other.condition)),
	body(other.body),
	else_body(other.else_body)
{ }

Iteration::Iteration(const Iteration& other):
	Node(other),
	init_statement(clone_link(other.init_statement)),
	condition(clone_link(other.condition)),
	loop_expression(clone_link(other.loop_expression)),
	body(other.body)
{ }

Passthrough::Passthrough(const Passthrough& other):
	Node(other),
	subscript(clone_link(other.subscript))
{ }

Return::Return(const Return& other):
	Node(other),
	expression(clone_link(other.expression))
{ }

// Block has no user copy constructor: the NodeList member clones the statements, and the two maps
// are copied entry by entry.
Block* Block::clone() const
{
	return new Block(*this);
}

// Overload resolution on the node's own class picks the visitor member, so the caller needs only a
// Node reference.
void Block::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

Literal* Literal::clone() const
{
	return new Literal(*this);
}

void Literal::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

ParenthesizedExpression* ParenthesizedExpression::clone() const
{
	return new ParenthesizedExpression(*this);
}

void ParenthesizedExpression::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

VariableReference* VariableReference::clone() const
{
	return new VariableReference(*this);
}

void VariableReference::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

MemberAccess* MemberAccess::clone() const
{
	return new MemberAccess(*this);
}

void MemberAccess::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

UnaryExpression* UnaryExpression::clone() const
{
	return new UnaryExpression(*this);
}

void UnaryExpression::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

BinaryExpression* BinaryExpression::clone() const
{
	return new BinaryExpression(*this);
}

void BinaryExpression::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

// The implicit copy runs BinaryExpression's copy constructor for the operands, then copies
// self_referencing and target_declaration.
Assignment* Assignment::clone() const
{
	return new Assignment(*this);
}

void Assignment::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

FunctionCall* FunctionCall::clone() const
{
	return new FunctionCall(*this);
}

void FunctionCall::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

ExpressionStatement* ExpressionStatement::clone() const
{
	return new ExpressionStatement(*this);
}

void ExpressionStatement::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

Import* Import::clone() const
{
	return new Import(*this);
}

void Import::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

Precision* Precision::clone() const
{
	return new Precision(*this);
}

void Precision::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

Layout* Layout::clone() const
{
	return new Layout(*this);
}

void Layout::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

InterfaceLayout* InterfaceLayout::clone() const
{
	return new InterfaceLayout(*this);
}

void InterfaceLayout::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

StructDeclaration* StructDeclaration::clone() const
{
	return new StructDeclaration(*this);
}

void StructDeclaration::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

VariableDeclaration* VariableDeclaration::clone() const
{
	return new VariableDeclaration(*this);
}

void VariableDeclaration::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

InterfaceBlock* InterfaceBlock::clone() const
{
	return new InterfaceBlock(*this);
}

void InterfaceBlock::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

FunctionDeclaration* FunctionDeclaration::clone() const
{
	return new FunctionDeclaration(*this);
}

void FunctionDeclaration::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

Conditional* Conditional::clone() const
{
	return new Conditional(*this);
}

void Conditional::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

Iteration* Iteration::clone() const
{
	return new Iteration(*this);
}

void Iteration::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

Passthrough* Passthrough::clone() const
{
	return new Passthrough(*this);
}

void Passthrough::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

Return* Return::clone() const
{
	return new Return(*this);
}

void Return::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

Jump* Jump::clone() const
{
	return new Jump(*this);
}

void Jump::visit(NodeVisitor& visitor)
{
	visitor.visit(*this);
}

} // namespace ProgramSyntax
} // namespace GL
} // namespace Vyn
