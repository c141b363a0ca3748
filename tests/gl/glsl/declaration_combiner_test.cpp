/*
 * Tests how declarations in an imported module combine with same-named ones after the import. The
 * later constant replaces the earlier one in its place. The variable color takes the later type
 * vec2 but keeps the earlier initialiser. Earlier bodies of shade() become prototypes, while the
 * overload with a float parameter keeps its body.
 */
#include <gtest/gtest.h>

#include "compiler_fixture.h"
#include "gl/builtin_library.h"

namespace {

using GlslTest::CompilerTest;
using namespace Vyn::GL::ProgramSyntax;

// Overloads, told apart by their parameter types, keep their bodies.
TEST_F(CompilerTest, LaterDefinitionTurnsEarlierOnesIntoPrototypes)
{
	// Registers the imported module in the builtin library; the import line names it without the
	// .glsl suffix.
	Vyn::GL::get_builtin_library().add_object("combiner_base.glsl",
		"const float level = 1.0;\nfloat shade() { return 0.0; }\nfloat shade(float x) { return x; }\nfloat shade();\n"
		"vec4 color = vec4(level);");
	compile("import combiner_base;\nconst float level = 2.0;\nfloat shade() { return level; }\n"
		"vec2 color;\n#pragma VYN stage(vertex)\nvoid main() { gl_Position = vec4(shade()); }", false);
	EXPECT_EQ(text(VERTEX), "const float level = 2.0;\nvec2 color = vec4(level);\nfloat shade();\n"
		"float shade(float x)\n{\n  return x;\n}\nfloat shade();\n"
		"float shade()\n{\n  return level;\n}\nvoid main()\n{\n  gl_Position = vec4(shade());\n}");

	// Every call reaches the last definition.
	const Block& body = static_cast<FunctionDeclaration&>(*stage(VERTEX).content.body.back()).body;
	const auto& assign = static_cast<Assignment&>(*static_cast<ExpressionStatement&>(*body.body.front()).expression);
	const auto& call = static_cast<FunctionCall&>(*static_cast<FunctionCall&>(*assign.right).arguments.front());
	const auto& last = static_cast<FunctionDeclaration&>(**std::prev(stage(VERTEX).content.body.end(), 2));
	// The call passed to vec4 in main's first statement must resolve to the second-last
	// declaration, the body-bearing shade() just ahead of main.
	EXPECT_EQ(call.declaration->definition, &last);
}

} // namespace
