/*
 * Checks the conversion of modules to the GLSL version chosen with use_glsl. Below 3.30, layout
 * locations are removed from the text and recorded in the stage's locations map. Below 1.30, in
 * and out become attribute or varying, and a fragment output becomes gl_FragColor. Texture calls,
 * interface blocks, sampling qualifiers and the #version line also follow the version. The tests
 * also cover a missing extension and a malformed location.
 */
#include <gtest/gtest.h>

#include "compiler_fixture.h"
#include "gl/unsupported_extension.h"
#include "strings/lexical_error.h"

namespace {

using GlslTest::CompilerTest;
using namespace Vyn::GL::ProgramSyntax;

// Gives a vertex input and a fragment output explicit locations, for the three versions of
// LocationsByVersion.
const char* const locations_module =
	"#pragma VYN stage(vertex)\n"
	"layout(location=3) in vec4 position;\n"
	"void main() { gl_Position = position; }\n"
	"#pragma VYN stage(fragment)\n"
	"layout(location=0) out vec4 color;\n"
	"void main() { color = vec4(1.0); }";

TEST_F(CompilerTest, LocationsByVersion)
{
	use_glsl("1.20");
	// At 1.20 there is no #version line. The input becomes an attribute, the output and its
	// declaration give way to gl_FragColor, and the position location survives only in the map.
	EXPECT_EQ(compiled(locations_module), "-- vertex\nattribute vec4 position;\nvoid main()\n{\n  gl_Position = position;\n}\n"
		"-- fragment\nvoid main()\n{\n  gl_FragColor = vec4(1.0);\n}");
	EXPECT_EQ(stage(VERTEX).locations, (std::map<std::string, unsigned>{ { "position", 3 } }));

	use_glsl("1.30");
	// At 1.30, in and out stay but the layouts go, so the fragment's location 0 is recorded
	// instead.
	EXPECT_EQ(compiled(locations_module), "-- vertex\n#version 130\nin vec4 position;\nvoid main()\n{\n  gl_Position = position;\n}\n"
		"-- fragment\n#version 130\nout vec4 color;\nvoid main()\n{\n  color = vec4(1.0);\n}");
	EXPECT_EQ(stage(FRAGMENT).locations, (std::map<std::string, unsigned>{ { "color", 0 } }));

	use_glsl("3.30");
	// At 3.30 the layout qualifiers are printed, so nothing needs recording.
	EXPECT_EQ(compiled(locations_module), "-- vertex\n#version 330\nlayout(location=3) in vec4 position;\nvoid main()\n{\n  gl_Position = position;\n}\n"
		"-- fragment\n#version 330\nlayout(location=0) out vec4 color;\nvoid main()\n{\n  color = vec4(1.0);\n}");
	EXPECT_TRUE(stage(VERTEX).locations.empty());
}

TEST_F(CompilerTest, FragmentLocationNeedsGpuShader4)
{
	const char* const source = "#pragma VYN stage(fragment)\nlayout(location=1) out vec4 color;\nvoid main() { color = vec4(1.0); }";
	// With GL_EXT_gpu_shader4 named in this environment variable, a fragment output location at
	// 1.30 cannot be kept. Compiling throws unsupported_extension, whose what() is the extension
	// name.
	const Vyn::Test::ScopedEnvironment disabled("VYNGL_DISABLE_EXTENSIONS", "GL_EXT_gpu_shader4");
	use_glsl("1.30");
	try
	{
		compile(source);
		FAIL() << "no error";
	}
	catch(const Vyn::GL::unsupported_extension& e)
	{
		EXPECT_STREQ(e.what(), "GL_EXT_gpu_shader4");
	}

	// A location that is not a number fails with lexical_error.
	EXPECT_THROW(compile("#pragma VYN stage(vertex)\nlayout(location=x) in vec4 p;"), Vyn::lexical_error);
}

// Each output is removed; the last one declared becomes gl_FragColor and the
// others keep their names, with no link left to the removed declarations.
TEST_F(CompilerTest, SeveralFragmentOutputsAt120)
{
	use_glsl("1.20");
	compile("#pragma VYN stage(fragment)\nout vec4 first;\nout vec4 second;\n"
		"void main() { first = vec4(0.0); second = first+gl_FragCoord; }");
	// Only second, the last output declared, is renamed to gl_FragColor. first keeps its name with
	// no declaration left.
	EXPECT_EQ(text(FRAGMENT), "void main()\n{\n  first = vec4(0.0);\n  gl_FragColor = first+gl_FragCoord;\n}");
	EXPECT_TRUE(stage(FRAGMENT).out_variables.empty());
}

TEST_F(CompilerTest, TextureFunctionsBefore130)
{
	const char* const source =
		"#pragma VYN stage(fragment)\n"
		"uniform sampler1D s1;\nuniform sampler2D s2;\nuniform sampler3D s3;\n"
		"uniform sampler1DShadow h1;\nuniform sampler2DShadow h2;\nuniform samplerCube sc;\nuniform sampler2D arr[2];\n"
		"uniform int k;\n"
		"void main() { gl_FragColor = texture(s1, 0.0)+texture(s2, vec2(0.0))+texture(s3, vec3(0.0))"
		"+texture(h1, vec3(0.0))+texture(h2, vec3(0.0))+texture(sc, vec3(0.0))+texture(arr[1], vec2(0.0))+texture(arr[k], vec2(0.0)); }";
	use_glsl("1.20");
	compile(source);
	const std::string text_120 = text(FRAGMENT);
	// At 1.20, calls on 1D, 2D and 3D samplers become texture1D, texture2D and texture3D, and
	// shadow samplers become shadow1D and shadow2D. Calls on the cube sampler, and on the array
	// indexed by the uniform k, keep texture, while arr[1] with a constant index becomes
	// texture2D.
	EXPECT_NE(text_120.find("gl_FragColor = texture1D(s1, 0.0)+texture2D(s2, vec2(0.0))+texture3D(s3, vec3(0.0))"
		"+shadow1D(h1, vec3(0.0))+shadow2D(h2, vec3(0.0))+texture(sc, vec3(0.0))+texture2D(arr[1], vec2(0.0))"
		"+texture(arr[k], vec2(0.0));"), std::string::npos) << text_120;

	use_glsl("1.30");
	compile(source);
	// At 1.30 the texture calls are printed unchanged.
	EXPECT_NE(text(FRAGMENT).find("gl_FragColor = texture(s1, 0.0)+texture(s2, vec2(0.0))"), std::string::npos);
}

TEST_F(CompilerTest, FeaturesByVersion)
{
	const char* const source =
		"#pragma VYN stage(vertex)\n"
		"uniform Block { vec4 offset; };\n"
		"uniform Named { vec4 scale; } named;\n"
		"centroid out vec4 a;\n"
		"sample out vec4 b;\n"
		"void main() { a = offset; b = named.scale; gl_Position = a+b; }\n"
		"#pragma VYN stage(fragment)\n"
		"centroid in vec4 a;\n"
		"sample in vec4 b;\n"
		"void main() { gl_FragColor = a+b; }";
	// At 1.10, members of the unnamed block become plain uniforms while the named block stays, and
	// out becomes varying with centroid and sample dropped. 1.30 keeps centroid. 1.50 keeps the
	// unnamed block. 4.00 also keeps sample.
	const struct { const char* glsl; const char* vertex; } cases[] = {
		{ "1.10", "uniform vec4 offset;\nuniform Named\n{\n  vec4 scale;\n} named;\nvarying vec4 a;\nvarying vec4 b;\n" },
		{ "1.30", "#version 130\nuniform vec4 offset;\nuniform Named\n{\n  vec4 scale;\n} named;\ncentroid out vec4 a;\nout vec4 b;\n" },
		{ "1.50", "#version 150\nuniform Block\n{\n  vec4 offset;\n};\nuniform Named\n{\n  vec4 scale;\n} named;\ncentroid out vec4 a;\nout vec4 b;\n" },
		{ "4.00", "#version 400\nuniform Block\n{\n  vec4 offset;\n};\nuniform Named\n{\n  vec4 scale;\n} named;\ncentroid out vec4 a;\nsample out vec4 b;\n" } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.glsl);
		use_glsl(c.glsl);
		compile(source);
		EXPECT_EQ(text(VERTEX), std::string(c.vertex)+"void main()\n{\n  a = offset;\n  b = named.scale;\n  gl_Position = a+b;\n}");
	}
}

TEST_F(CompilerTest, GeometryStagesAreAtLeast150)
{
	const char* const source =
		"#pragma VYN stage(vertex)\nout vec4 v;\nvoid main() { v = vec4(1.0); gl_Position = v; }\n"
		"#pragma VYN stage(geometry)\nlayout(points) in;\nlayout(points, max_vertices=1) out;\n"
		"void main() { passthrough[0]; EmitVertex(); }";
	// Whatever version is requested, including 4.50, the geometry stage is printed as #version
	// 150.
	for(const char* glsl: { "4.50", "1.30", "1.20" })
	{
		SCOPED_TRACE(glsl);
		use_glsl(glsl);
		compile(source);
		EXPECT_EQ(text(GEOMETRY), "#version 150\nlayout(points) in;\nlayout(points, max_vertices=1) out;\n"
			"void main()\n{\n  gl_Position = gl_in[0].gl_Position;\n  EmitVertex();\n}");
	}
}

} // namespace
