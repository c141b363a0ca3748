/*
 * Checks the pass that builds the interfaces between stages. An out variable declared inside main
 * is moved to global scope, and a matching in is added to the next stage that reads it. The two
 * declarations are linked both ways through linked_declaration. A passthrough statement copies
 * every input the next stage reads into prefixed outputs. Function parameters and interface block
 * members are left where they are.
 */
#include <gtest/gtest.h>

#include "compiler_fixture.h"

namespace {

using GlslTest::CompilerTest;
using namespace Vyn::GL::ProgramSyntax;

TEST_F(CompilerTest, OutputDeclaredInsideAFunction)
{
	const char* const source =
		"#pragma VYN stage(vertex)\n"
		"in vec4 position;\n"
		"void main() { out vec3 tint = position.xyz*0.5; gl_Position = position; }\n"
		"#pragma VYN stage(fragment)\n"
		"out vec4 color;\n"
		"float alpha() { return 1.0; }\n"
		"void main() { color = vec4(tint, alpha()); }";
	// Compiled with false as the second argument, so alpha is kept as a call. The generated "in
	// vec3 tint" comes after the fragment's own output.
	EXPECT_EQ(compiled(source, false),
		"-- vertex\n#version 130\nin vec4 position;\nout vec3 tint;\n"
		"void main()\n{\n  tint = position.xyz*0.5;\n  gl_Position = position;\n}\n"
		"-- fragment\n#version 130\nout vec4 color;\nin vec3 tint;\nfloat alpha()\n{\n  return 1.0;\n}\n"
		"void main()\n{\n  color = vec4(tint, alpha());\n}");

	// The interface maps are keyed by variable name, and at throws if the name was not generated.
	VariableDeclaration& output = *stage(VERTEX).out_variables.at("tint");
	VariableDeclaration& input = *stage(FRAGMENT).in_variables.at("tint");
	EXPECT_EQ(output.linked_declaration, &input);
	EXPECT_EQ(input.linked_declaration, &output);
}

TEST_F(CompilerTest, PassthroughInEachStage)
{
	const char* const source =
		"#pragma VYN stage(vertex)\n"
		"in vec4 position;\n"
		"in vec2 texcoord;\n"
		"void main() { gl_Position = position; passthrough; }\n"
		"#pragma VYN stage(geometry)\n"
		"layout(triangles) in;\n"
		"layout(triangle_strip, max_vertices=3) out;\n"
		"void main() { for(int i = 0; i<3; ++i) { passthrough[i]; EmitVertex(); } }\n"
		"#pragma VYN stage(fragment)\n"
		"out vec4 color;\n"
		"void main() { color = vec4(texcoord, 0.0, 1.0); }";
	// The vertex passthrough writes texcoord to _vs_out_texcoord. In the geometry stage,
	// passthrough[i] copies gl_in[i].gl_Position and element i of the arrayed input to
	// _gs_out_texcoord. The fragment's read of texcoord is renamed to match, and the geometry
	// stage is printed at version 150.
	EXPECT_EQ(compiled(source),
		"-- vertex\n#version 130\nin vec4 position;\nin vec2 texcoord;\nout vec2 _vs_out_texcoord;\n"
		"void main()\n{\n  gl_Position = position;\n  _vs_out_texcoord = texcoord;\n}\n"
		"-- geometry\n#version 150\nlayout(triangles) in;\nlayout(triangle_strip, max_vertices=3) out;\n"
		"out vec2 _gs_out_texcoord;\nin vec2 _vs_out_texcoord[];\n"
		"void main()\n{\n  for(int i = 0; i<3; ++i)\n  {\n    gl_Position = gl_in[i].gl_Position;\n"
		"    _gs_out_texcoord = _vs_out_texcoord[i];\n    EmitVertex();\n  }\n}\n"
		"-- fragment\n#version 130\nout vec4 color;\nin vec2 _gs_out_texcoord;\n"
		"void main()\n{\n  color = vec4(_gs_out_texcoord, 0.0, 1.0);\n}");
}

// Function parameters and members of interface blocks are not moved or
// generated, whatever their qualifiers.
TEST_F(CompilerTest, ParametersAndBlockMembersStayWhereTheyAre)
{
	// The out and inout parameters of split, and the block member normal, are declarations with
	// interface qualifiers that must not become stage variables.
	const char* const source =
		"void split(in vec4 v, out vec3 rgb, inout float a) { rgb = v.rgb; a = v.a; }\n"
		"#pragma VYN stage(vertex)\n"
		"out Data { vec3 normal; };\n"
		"void main() { vec3 c; float a = 1.0; split(vec4(1.0), c, a); normal = c*a; gl_Position = vec4(0.0); }\n"
		"#pragma VYN stage(fragment)\n"
		"in Data { vec3 normal; };\n"
		"out vec4 color;\n"
		"void main() { color = vec4(normal, 1.0); }";
	EXPECT_EQ(compiled(source),
		"-- vertex\n#version 150\nout Data\n{\n  vec3 normal;\n};\n"
		"void split(in vec4 v, out vec3 rgb, inout float a)\n{\n  rgb = v.rgb;\n  a = v.a;\n}\n"
		"void main()\n{\n  vec3 c;\n  float a = 1.0;\n  split(vec4(1.0), c, a);\n  normal = c*a;\n  gl_Position = vec4(0.0);\n}\n"
		"-- fragment\n#version 150\nin Data\n{\n  vec3 normal;\n};\nout vec4 color;\n"
		"void main()\n{\n  color = vec4(normal, 1.0);\n}");
	// No input is generated in the vertex stage from split's "in vec4 v".
	EXPECT_EQ(stage(VERTEX).in_variables.size(), 0u);
	// The fragment block member is still linked to the vertex block member of the same name.
	EXPECT_EQ(stage(FRAGMENT).in_variables.at("normal")->linked_declaration, stage(VERTEX).out_variables.at("normal"));
}

} // namespace
