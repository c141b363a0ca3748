/*
 * Tests that the compiler links each variable reference, assignment target and member access to
 * the declaration it names, with function parameters and loop variables shadowing globals only
 * inside their scope. Finder walks a stage with TraversingVisitor and keeps the first node of one
 * type that passes a predicate. find throws when nothing matches, and global searches only the
 * stage's top-level statements. Tests call compile with false before inspecting the syntax tree,
 * and compile again normally where printed text is checked.
 */
#include <gtest/gtest.h>

#include "compiler_fixture.h"

namespace {

using GlslTest::CompilerTest;
using namespace Vyn::GL::ProgramSyntax;

// Finds the first node of type T, in traversal order, that passes the test.
template<typename T>
class Finder: public TraversingVisitor
{
private:
	// A plain function pointer accepts only captureless lambdas, which is why the assignment test
	// passes the wanted name through a static string.
	bool (*test)(T&);

public:
	T* found = nullptr;

	explicit Finder(bool (*t)(T&)): test(t) { }

	using TraversingVisitor::visit;

	void visit(T& node) override
	{
		// Only the first match is kept, but the base visit still runs so the traversal continues
		// into this node's children.
		if(!found && test(node))
			found = &node;
		TraversingVisitor::visit(node);
	}
};

template<typename T>
T& find(Stage& stage, bool (*test)(T&))
{
	Finder<T> finder(test);
	stage.content.visit(finder);
	if(!finder.found)
		throw std::logic_error("not found");
	return *finder.found;
}

VariableDeclaration& global(Stage& stage, const std::string& name)
{
	for(const auto& statement: stage.content.body)
		if(auto* var = dynamic_cast<VariableDeclaration*>(statement.get()); var && var->name==name)
			return *var;
	throw std::logic_error("no global "+name);
}

TEST_F(CompilerTest, ScopesOfParametersAndLoopVariables)
{
	const char* const source =
		"#pragma VYN stage(vertex)\n"
		"uniform float x;\n"
		"uniform int i;\n"
		"float f(float x) { return x; }\n"
		"void main() { for(int i = 0; i<2; ++i) { } gl_Position = vec4(x+f(1.0)+float(i)); }";
	compile(source, false);
	Stage& vertex = stage(VERTEX);
	// The third top-level statement (index 2), after the two uniforms, is f's declaration.
	auto& param = static_cast<FunctionDeclaration&>(**std::next(vertex.content.body.begin(), 2)).parameters.front();

	// The first "x" in traversal order is the one inside f, and it resolves to f's parameter
	// rather than to the uniform.
	EXPECT_EQ(find<VariableReference>(vertex, [](VariableReference& r){ return r.name=="x"; }).declaration, param.get());
	VariableReference& x = find<VariableReference>(vertex, [](VariableReference& r){ return r.name=="x" && r.declaration && r.declaration->interface=="uniform"; });
	EXPECT_EQ(x.declaration, &global(vertex, "x"));
	FunctionCall& conversion = find<FunctionCall>(vertex, [](FunctionCall& c){ return c.name=="float"; });
	// The "i" inside float(i) comes after the loop, so it resolves to the uniform int, not to the
	// loop variable.
	EXPECT_EQ(static_cast<VariableReference&>(*conversion.arguments.front()).declaration, &global(vertex, "i"));

	compile(source);
	EXPECT_NE(text(VERTEX).find("uniform float x;"), std::string::npos);
}

TEST_F(CompilerTest, AssignmentTargets)
{
	const char* const source =
		"struct S { vec2 v; };\n"
		"#pragma VYN stage(vertex)\n"
		"uniform float u;\n"
		"void main() { float a; float b; S s; float c[2];\n"
		"  a = b = u;\n"
		"  s.v.x = a;\n"
		"  c[int(b)] += a;\n"
		"  b = b*2.0;\n"
		"  gl_Position = vec4(s.v, c[0], b); }";
	compile(source, false);
	Stage& vertex = stage(VERTEX);
	const struct { const char* target; const char* declaration; bool self_referencing; } cases[] = {
		{ "a", "a", false }, { "b", "b", false }, { "s", "s", false }, { "c", "c", true } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.target);
		// Static, so the captureless lambda, which cannot capture c, can still read the current
		// target name.
		static std::string name;
		name = c.target;
		Assignment& assign = find<Assignment>(vertex, [](Assignment& a){
			Expression* left = a.left.get();
			// Unwraps subscripts, which are binary expressions, and then member accesses down to
			// the root variable: "c[int(b)]" gives c, and "s.v.x" gives s.
			while(auto* binary = dynamic_cast<BinaryExpression*>(left))
				left = binary->left.get();
			while(auto* member = dynamic_cast<MemberAccess*>(left))
				left = member->left.get();
			return static_cast<VariableReference*>(left)->name==name;
		});
		ASSERT_NE(assign.target_declaration, nullptr);
		EXPECT_EQ(assign.target_declaration->name, c.declaration);
		EXPECT_EQ(assign.self_referencing, c.self_referencing);
	}

	MemberAccess& member = find<MemberAccess>(vertex, [](MemberAccess& m){ return m.member=="v"; });
	ASSERT_NE(member.declaration, nullptr);
	EXPECT_EQ(member.declaration->type, "vec2");
	// Selects "b = b*2.0": "a = b = u" is excluded because its right side is an assignment, which
	// is also a BinaryExpression.
	Assignment& doubled = find<Assignment>(vertex, [](Assignment& a){ return dynamic_cast<BinaryExpression*>(a.right.get()) && !dynamic_cast<Assignment*>(a.right.get()); });
	EXPECT_TRUE(doubled.self_referencing);
}

TEST_F(CompilerTest, UnknownNamesStayAsWritten)
{
	compile("#pragma VYN stage(vertex)\nvoid main() { gl_Position = vec4(nothere); }", false);
	EXPECT_EQ(text(VERTEX), "void main()\n{\n  gl_Position = vec4(nothere);\n}");
	// An unresolved name keeps its text and gets a null declaration, and the stage still compiles.
	EXPECT_EQ(find<VariableReference>(stage(VERTEX), [](VariableReference& r){ return r.name=="nothere"; }).declaration, nullptr);
}

} // namespace
