/*
 * Tests that a visitor derived from TraversingVisitor, which overrides only one kind of node,
 * still reaches every such node through the base class's recursive descent. ReferenceLog records
 * variable references in visiting order. references() walks the shared content and then each
 * stage, putting " |" between them so the expected string shows which section each name came from.
 * The other two tests override the binary-expression and block visits and call back into the base
 * class so that nested nodes keep being traversed.
 */
#include <gtest/gtest.h>

#include "gl/glsl/traversing_visitor.h"
#include "syntax_dump.h"

namespace {

using Vyn::GL::ProgramParser;
using namespace Vyn::GL::ProgramSyntax;

class ReferenceLog: public TraversingVisitor
{
public:
	std::string log;

	using TraversingVisitor::visit;

	// Adds a separating space only when the log is non-empty, so names are space-joined with no
	// leading space. The using declaration above keeps the other visit overloads from being hidden
	// by this one.
	void visit(VariableReference& var) override { log += (log.empty() ? "" : " ")+var.name; }
};

std::string references(Module& module)
{
	ReferenceLog visitor;
	module.shared.content.visit(visitor);
	for(Stage& stage: module.stages)
	{
		// The separator has no trailing space, but the next reference adds one because the log is
		// non-empty, so "r2" followed by "g0" gives "r2 | g0".
		visitor.log += " |";
		stage.content.visit(visitor);
	}
	return visitor.log;
}

TEST(TraversingVisitor, ReachesEveryVariableReferenceInOrder)
{
	ProgramParser parser;
	Module& module = *parser.parse(
		"layout(location=L) in vec3 p[N];\n"
		"float v[M] = a;\n"
		"struct S { float m[K]; };\n"
		"uniform B { float u[U]; };\n"
		"void f(float q) {\n"
		"  if(c1) { x1 = y1[i1]; } else { f2(a1, (b1).z, -n1, n2++); }\n"
		"  for(int i = i0; i < n0; i += s0) { w0; }\n"
		"  for(;;) { w1; }\n"
		"  while(c2) {}\n"
		"  return r0 ? r1 : r2;\n"
		"}\n"
		"#pragma VYN stage(geometry)\n"
		"void main() { passthrough[g0]; }\n", "test.glsl");
	// The expected order shows several things: array sizes and initializers are visited, "i"
	// appears twice for the loop condition and the increment, the member name z is not a
	// reference, and w1 comes from a loop with an empty header.
	EXPECT_EQ(references(module),
		"N a M K U c1 x1 y1 i1 a1 b1 n1 n2 i0 i n0 i s0 w0 w1 c2 r0 r1 r2 | g0");
}

TEST(TraversingVisitor, AssignmentsReachTheBinaryExpressionVisit)
{
	class BinaryLog: public TraversingVisitor
	{
	public:
		std::string log;

		using TraversingVisitor::visit;

		void visit(BinaryExpression& binary) override
		{
			log += binary.oper+" ";
			// Calling the base visit after logging descends into the operands, so nested operators
			// are logged in pre-order: "x = a + b[c]" gives "=", then "+", then "[".
			TraversingVisitor::visit(binary);
		}
	};

	ProgramParser parser;
	Module& module = *parser.parse("void f() { x = a + b[c]; y += (d = e); }", "test.glsl");
	BinaryLog visitor;
	module.shared.content.visit(visitor);
	// Assignments, including the compound "+=" and the parenthesized "d = e", arrive through the
	// BinaryExpression overload, and subscripting appears as the operator "[".
	EXPECT_EQ(visitor.log, "= + [ += = ");
}

TEST(TraversingVisitor, NestedBlocksGoThroughTheBlockVisit)
{
	class BlockCount: public TraversingVisitor
	{
	public:
		unsigned count = 0;

		using TraversingVisitor::visit;

		void visit(Block& block) override
		{
			++count;
			// Without this call the children of a block would not be traversed, and only the
			// outermost block would be counted.
			TraversingVisitor::visit(block);
		}
	};

	ProgramParser parser;
	// The content, the struct and interface members, the function body, both
	// branches of the "if" (the else branch is empty) and the two loop bodies.
	Module& module = *parser.parse("struct S { float a; }; uniform B { float b; };\n"
		"void f() { if(a) x; for(;;) {} while(c) z; }", "test.glsl");
	BlockCount visitor;
	module.shared.content.visit(visitor);
	EXPECT_EQ(visitor.count, 8u);
}

} // namespace
