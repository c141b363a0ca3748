/*
 * Tests copying of syntax trees. all_kinds parses into every node kind, and AddressCollector walks
 * a block with TraversingVisitor, gathering the address of each node it reaches. The tests check
 * that a copied Stage prints the same yet shares no node with the original. They also check that a
 * clone keeps raw links and block maps pointing at the original declarations, and that a cloned
 * function definition refers to itself while a cloned prototype keeps its link.
 */
#include <algorithm>
#include <iterator>
#include <set>

#include <gtest/gtest.h>

#include "gl/glsl/traversing_visitor.h"
#include "syntax_dump.h"

namespace {

using GlslTest::Dumper;
using Vyn::RefPtr;
using Vyn::GL::ProgramParser;
using namespace Vyn::GL::ProgramSyntax;

// Every node kind at least once.
const char* const all_kinds =
	"import lib;\n"
	"precision highp float;\n"
	"layout(std140) uniform;\n"
	"struct S { float a; };\n"
	"uniform Block { vec4 c; } blk[];\n"
	"layout(location=0) in vec3 pos[2];\n"
	"const float k = (1.0);\n"
	"float f(in float x);\n"
	"float f(in float x) { return -x + g(x)[0].y; }\n"
	"#pragma VYN stage(geometry)\n"
	"void main() { if(k > 0.0) { discard; } else { x = S(1); } for(int i = 0; i < 3; i++) { break; }"
	" for(;;) {} while(b) continue; passthrough[0]; return; }\n";

// The address of every node that a traversal reaches.
class AddressCollector: public TraversingVisitor
{
public:
	// A set, so a node reached twice is counted once.
	std::set<const Node*> nodes;

	using TraversingVisitor::visit;

	template<typename T>
	void collect(T& node)
	{
		// Records the node before TraversingVisitor::visit goes on into its children.
		nodes.insert(&node);
		TraversingVisitor::visit(node);
	}

	void visit(Block& n) override { collect(n); }
	void visit(Literal& n) override { collect(n); }
	void visit(ParenthesizedExpression& n) override { collect(n); }
	void visit(VariableReference& n) override { collect(n); }
	void visit(MemberAccess& n) override { collect(n); }
	void visit(UnaryExpression& n) override { collect(n); }
	void visit(BinaryExpression& n) override { collect(n); }
	void visit(FunctionCall& n) override { collect(n); }
	void visit(ExpressionStatement& n) override { collect(n); }
	void visit(Import& n) override { collect(n); }
	void visit(Precision& n) override { collect(n); }
	void visit(Layout& n) override { collect(n); }
	void visit(InterfaceLayout& n) override { collect(n); }
	void visit(StructDeclaration& n) override { collect(n); }
	void visit(VariableDeclaration& n) override { collect(n); }
	void visit(InterfaceBlock& n) override { collect(n); }
	void visit(FunctionDeclaration& n) override { collect(n); }
	void visit(Conditional& n) override { collect(n); }
	void visit(Iteration& n) override { collect(n); }
	void visit(Passthrough& n) override { collect(n); }
	void visit(Return& n) override { collect(n); }
	void visit(Jump& n) override { collect(n); }
};

std::set<const Node*> addresses(Block& block)
{
	AddressCollector collector;
	// The visit dispatches to visit(Block&), so the block itself is collected too.
	block.visit(collector);
	return collector.nodes;
}

TEST(ProgramSyntax, ACopyHoldsFreshNodesOfTheSameShape)
{
	ProgramParser parser;
	Module& module = *parser.parse(all_kinds, "test.glsl");
	for(Stage* stage: { &module.shared, &module.stages.front() })
	{
		SCOPED_TRACE(stage->type);
		// The copied stage must keep the same type and previous link while holding new nodes.
		Stage copy = *stage;
		EXPECT_EQ(copy.type, stage->type);
		EXPECT_EQ(copy.previous, stage->previous);
		EXPECT_EQ(Dumper::of(copy.content), Dumper::of(stage->content));

		const std::set<const Node*> original = addresses(stage->content);
		const std::set<const Node*> copied = addresses(copy.content);
		EXPECT_EQ(copied.size(), original.size());
		std::vector<const Node*> shared;
		// Both sets are sorted by address, as set_intersection needs; an empty result means no
		// node is shared.
		std::set_intersection(original.begin(), original.end(), copied.begin(), copied.end(), std::back_inserter(shared));
		EXPECT_TRUE(shared.empty());
	}
}

TEST(ProgramSyntax, ACopyKeepsRawLinksAndBlockMaps)
{
	ProgramParser parser;
	Block& content = parser.parse("float a; float b = a;", "test.glsl")->shared.content;
	auto& a = static_cast<VariableDeclaration&>(*content.body.front());
	auto& b = static_cast<VariableDeclaration&>(*content.body.back());
	auto& ref = static_cast<VariableReference&>(*b.init_expression);
	// The links and the map are set by hand so that the clone's handling of raw pointers can be
	// checked.
	ref.declaration = &a;
	b.linked_declaration = &a;
	content.variables["a"] = &a;

	const RefPtr<Block> copy(content.clone());
	auto& b_copy = static_cast<VariableDeclaration&>(*copy->body.back());
	EXPECT_NE(&b_copy, &b);
	// The clone's links still lead to the original a, not to a copy of it.
	EXPECT_EQ(static_cast<VariableReference&>(*b_copy.init_expression).declaration, &a);
	EXPECT_EQ(b_copy.linked_declaration, &a);
	EXPECT_EQ(copy->variables, content.variables);

	// Renaming in the copy must leave the original's dump unchanged, which shows that names and
	// expressions are not shared.
	b_copy.name = "c";
	static_cast<VariableReference&>(*b_copy.init_expression).name = "d";
	EXPECT_EQ(Dumper::of(content), "float a; float b = a;");
}

TEST(ProgramSyntax, ACopiedDefinitionIsItsOwnDefinition)
{
	ProgramParser parser;
	Block& content = parser.parse("void f(); void f() { } void g();", "test.glsl")->shared.content;
	auto i = content.body.begin();
	auto& prototype = static_cast<FunctionDeclaration&>(**i++);
	auto& definition = static_cast<FunctionDeclaration&>(**i++);
	auto& lone = static_cast<FunctionDeclaration&>(**i);
	prototype.definition = &definition;

	const RefPtr<FunctionDeclaration> definition_copy(definition.clone());
	// A cloned definition points to itself, a cloned prototype keeps pointing to the original
	// definition, and a lone prototype stays null.
	EXPECT_EQ(definition_copy->definition, definition_copy.get());
	EXPECT_EQ(RefPtr<FunctionDeclaration>(prototype.clone())->definition, &definition);
	EXPECT_EQ(RefPtr<FunctionDeclaration>(lone.clone())->definition, nullptr);
}

} // namespace
