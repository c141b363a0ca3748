/*
 * Checks how declarations are linked. Every FunctionDeclaration's definition points at the
 * declaration with a body and the same parameter types, and each call's declaration points at the
 * overload it resolved to. Built-in functions and constructors are left with a null declaration.
 * Each test inspects the tree from compile(source, false), then checks the printed text from a
 * plain compile.
 */
#include <vector>

#include <gtest/gtest.h>

#include "compiler_fixture.h"

namespace {

using GlslTest::CompilerTest;
using namespace Vyn::GL::ProgramSyntax;

// A prototype after the definition takes it as its definition, calls stay on
// the definition, and the unused-function pass keeps the definition.
TEST_F(CompilerTest, PrototypeAfterDefinition)
{
	const char* const source =
		"#pragma VYN stage(vertex)\n"
		"float f(float x) { return x*2.0; }\n"
		"float f(float x);\n"
		"void main() { gl_Position = vec4(f(1.0)); }";
	compile(source, false);
	// The stage body holds the definition first and the prototype second, in source order.
	auto i = stage(VERTEX).content.body.begin();
	auto& definition = static_cast<FunctionDeclaration&>(**i++);
	auto& prototype = static_cast<FunctionDeclaration&>(**i);
	EXPECT_EQ(definition.definition, &definition);
	EXPECT_EQ(prototype.definition, &definition);

	compile(source);
	// The prototype is absent from the printed text; only the definition and main remain.
	EXPECT_EQ(text(VERTEX), "float f(float x)\n{\n  return x*2.0;\n}\nvoid main()\n{\n  gl_Position = vec4(f(1.0));\n}");
}

// Prototypes link to the definition with their own parameter types; calls
// still name the last declaration of their name.
TEST_F(CompilerTest, PrototypesOfOverloads)
{
	const char* const source =
		"#pragma VYN stage(vertex)\n"
		"float f(int i);\n"
		"float f(float x) { return x; }\n"
		"float f(int i) { return 0.25; }\n"
		"float f(float x);\n"
		"void main() { gl_Position = vec4(f(1)); }";
	compile(source, false);
	std::vector<FunctionDeclaration*> decls;
	for(const auto& statement: stage(VERTEX).content.body)
		decls.push_back(static_cast<FunctionDeclaration*>(statement.get()));
	// The five statements are: prototype f(int), definition f(float), definition f(int), prototype
	// f(float), and main.
	ASSERT_EQ(decls.size(), 5u);
	// The prototype f(int) links forward to the later f(int) definition, and the f(float)
	// prototype links back to the earlier one.
	EXPECT_EQ(decls[0]->definition, decls[2]);
	EXPECT_EQ(decls[1]->definition, decls[1]);
	EXPECT_EQ(decls[2]->definition, decls[2]);
	EXPECT_EQ(decls[3]->definition, decls[1]);
	// The first statement of main is the assignment to gl_Position; its right side is the vec4
	// call.
	const auto& assign = static_cast<Assignment&>(*static_cast<ExpressionStatement&>(*decls[4]->body.body.front()).expression);
	// The call f(1) inside vec4 has an int argument, so it resolves to decls[2], the f(int)
	// definition.
	EXPECT_EQ(static_cast<FunctionCall&>(*static_cast<FunctionCall&>(*assign.right).arguments.front()).declaration, decls[2]);

	compile(source);
	// Both prototypes are dropped, and both overloads stay even though only f(int) is called.
	EXPECT_EQ(text(VERTEX), "float f(float x)\n{\n  return x;\n}\nfloat f(int i)\n{\n  return 0.25;\n}\n"
		"void main()\n{\n  gl_Position = vec4(f(1));\n}");
}

TEST_F(CompilerTest, CallsOfGlslFunctionsStayUnresolved)
{
	compile("#pragma VYN stage(vertex)\nvoid main() { gl_Position = vec4(sin(1.0)); }", false);
	const auto& main = static_cast<FunctionDeclaration&>(*stage(VERTEX).content.body.back());
	const auto& assign = static_cast<Assignment&>(*static_cast<ExpressionStatement&>(*main.body.body.front()).expression);
	const auto& constructor = static_cast<FunctionCall&>(*assign.right);
	EXPECT_EQ(constructor.declaration, nullptr);
	// Neither the vec4 constructor nor the built-in sin is tied to any declaration.
	EXPECT_EQ(static_cast<FunctionCall&>(*constructor.arguments.front()).declaration, nullptr);
}

} // namespace
