// Shaders compiled by the context's own compiler.
#include "gl/shader.h"

#include <gtest/gtest.h>

#include "gl/compile_error.h"
#include "gl/extensions.h"
#include "gl/fragment_shader.h"
#include "gl/geometry_shader.h"
#include "gl/state.h"
#include "gl/unsupported_extension.h"
#include "gl/vertex_shader.h"
#include "tests/gl/gl_object_queries.h"
#include "tests/gl/shader_sources.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using ShaderGLTest = Vyn::Test::GLTest;
using Vyn::Test::colour_fragment;
using Vyn::Test::passthrough_vertex;

TEST_F(ShaderGLTest, StagesCompileFromSource)
{
	GL::VertexShader vertex(passthrough_vertex());
	GL::FragmentShader fragment(colour_fragment("", "vec4(1.0)"));
	EXPECT_TRUE(vertex.is_compiled());
	EXPECT_TRUE(fragment.is_compiled());
	// Querying the stage through the id confirms that each constructor made a GL object of its own
	// stage.
	EXPECT_EQ(GL::get_shader_i(vertex.get_id(), GL_SHADER_TYPE), GL_VERTEX_SHADER);
	EXPECT_EQ(GL::get_shader_i(fragment.get_id(), GL_SHADER_TYPE), GL_FRAGMENT_SHADER);
}

TEST_F(ShaderGLTest, SourceInPiecesCompilesLater)
{
	GL::FragmentShader shader;
	EXPECT_FALSE(shader.is_compiled());
	const std::string text = colour_fragment("", "vec4(0.5)");
	const char* pieces[] = { text.c_str(), "// trailing comment, cut by its length" };
	// The second piece is given length 9, so only its first nine characters reach the compiler,
	// and they still form a comment.
	const int lengths[] = { static_cast<int>(text.size()), 9 };
	shader.source(2, pieces, lengths);
	shader.compile();
	EXPECT_TRUE(shader.is_compiled());
}

TEST_F(ShaderGLTest, BrokenShaderCarriesTheInfoLog)
{
	GL::VertexShader shader;
	shader.source(Vyn::Test::vertex_prelude()+"void main() { gl_Position = undeclared_name; }\n");
	try
	{
		// A failed compile throws compile_error carrying the info log, while the shader object
		// itself stays alive and uncompiled.
		shader.compile();
		FAIL() << "no compile_error";
	}
	catch(const GL::compile_error& error)
	{
		EXPECT_NE(std::string(error.what()).find("undeclared_name"), std::string::npos) << error.what();
		EXPECT_EQ(error.what(), shader.get_info_log());
	}
	EXPECT_FALSE(shader.is_compiled());
	EXPECT_TRUE(Vyn::Test::is_shader(shader.get_id()));
}

TEST_F(ShaderGLTest, ConstructorWithBrokenSourceThrows)
{
	// The constructor that takes source compiles at once, so broken text throws from the
	// constructor.
	EXPECT_THROW(GL::FragmentShader("this is not a shader"), GL::compile_error);
}

TEST_F(ShaderGLTest, DestructorDeletesTheShader)
{
	unsigned id = 0;
	{
		GL::VertexShader shader;
		id = shader.get_id();
		EXPECT_TRUE(Vyn::Test::is_shader(id));
	}
	// Once the object is destroyed, its id no longer names a shader.
	EXPECT_FALSE(Vyn::Test::is_shader(id));
}

TEST_F(ShaderGLTest, GeometryShaderNeedsItsExtension)
{
	// Without ARB_geometry_shader4, the GeometryShader constructor throws unsupported_extension
	// instead of creating an object.
	if(GL::ARB_geometry_shader4)
	{
		GL::GeometryShader shader;
		EXPECT_EQ(GL::get_shader_i(shader.get_id(), GL_SHADER_TYPE), GL_GEOMETRY_SHADER);
	}
	else
		EXPECT_THROW(GL::GeometryShader(), GL::unsupported_extension);
}

} // namespace
