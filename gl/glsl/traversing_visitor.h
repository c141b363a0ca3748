// A visitor whose operations walk into every child of a node.
#pragma once

#include "gl/glsl/node_visitor.h"

namespace Vyn {
namespace GL {
namespace ProgramSyntax {

/* Children are visited in source order, each through its own visit; embedded
blocks and layouts go through this visitor's visit for Block and Layout, so an
override of those sees every nested one.  Empty optional links are skipped. */
class TraversingVisitor: public NodeVisitor
{
public:
	using NodeVisitor::visit;

	void visit(Block&) override;
	void visit(ParenthesizedExpression&) override;
	void visit(MemberAccess&) override;
	void visit(UnaryExpression&) override;
	void visit(BinaryExpression&) override;
	void visit(FunctionCall&) override;
	void visit(ExpressionStatement&) override;
	void visit(InterfaceLayout&) override;
	void visit(StructDeclaration&) override;
	void visit(VariableDeclaration&) override;
	void visit(InterfaceBlock&) override;
	void visit(FunctionDeclaration&) override;
	void visit(Conditional&) override;
	void visit(Iteration&) override;
	void visit(Passthrough&) override;
	void visit(Return&) override;
};

} // namespace ProgramSyntax
} // namespace GL
} // namespace Vyn
