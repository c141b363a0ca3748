// The visitor interface of the syntax tree: one operation per node class.
#pragma once

#include "gl/glsl/program_syntax.h"

namespace Vyn {
namespace GL {
namespace ProgramSyntax {

/* Every operation does nothing by default, except the one for Assignment,
which hands the node to the one for BinaryExpression. */
class NodeVisitor
{
public:
	virtual ~NodeVisitor() = default;

	virtual void visit(Block&) { }
	virtual void visit(Literal&) { }
	virtual void visit(ParenthesizedExpression&) { }
	virtual void visit(VariableReference&) { }
	virtual void visit(MemberAccess&) { }
	virtual void visit(UnaryExpression&) { }
	virtual void visit(BinaryExpression&) { }
	virtual void visit(Assignment&);
	virtual void visit(FunctionCall&) { }
	virtual void visit(ExpressionStatement&) { }
	virtual void visit(Import&) { }
	virtual void visit(Precision&) { }
	virtual void visit(Layout&) { }
	virtual void visit(InterfaceLayout&) { }
	virtual void visit(StructDeclaration&) { }
	virtual void visit(VariableDeclaration&) { }
	virtual void visit(InterfaceBlock&) { }
	virtual void visit(FunctionDeclaration&) { }
	virtual void visit(Conditional&) { }
	virtual void visit(Iteration&) { }
	virtual void visit(Passthrough&) { }
	virtual void visit(Return&) { }
	virtual void visit(Jump&) { }
};

} // namespace ProgramSyntax
} // namespace GL
} // namespace Vyn
