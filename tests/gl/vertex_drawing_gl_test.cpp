// A coloured triangle over the whole viewport, drawn by each path, shows its
// colour in the framebuffer.
#include <array>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "gl/batch.h"
#include "gl/buffer.h"
#include "gl/extensions.h"
#include "gl/immediate.h"
#include "gl/invalid_operation.h"
#include "gl/vertex_array.h"
#include "gl/vertex_array_builder.h"
#include "tests/gl/expect_error.h"
#include "tests/gl/legacy_gl_test.h"

namespace {

namespace GL = Vyn::GL;
using Pixel = std::array<int, 3>;

// Three position coordinates plus one packed colour per vertex, the layout every path below builds
// and draws.
const GL::VertexFormat format = (GL::VERTEX3, GL::COLOR4_UBYTE);
// The colour (1, 0.5, 0) as bytes. Green is 0.5×255 = 127.5, so a driver may store 127 or 128, and
// the tolerance of 1 in expect_colour covers either.
const Pixel orange = { 255, 127, 0 };

// Attribute 0 is the position and 3 the colour, as vertex arrays number them.
class ColourProgram
{
public:
	ColourProgram()
	{
		id = GL::glCreateProgram();
		attach(GL_VERTEX_SHADER,
			"#version 120\nattribute vec4 position;\nattribute vec4 color;\nvarying vec4 v_color;\n"
			"void main() { gl_Position = position; v_color = color; }\n");
		attach(GL_FRAGMENT_SHADER,
			"#version 120\nvarying vec4 v_color;\nvoid main() { gl_FragColor = v_color; }\n");
		// Attribute bindings only take effect when the program links, so both must come before
		// glLinkProgram.
		GL::glBindAttribLocation(id, 0, "position");
		GL::glBindAttribLocation(id, 3, "color");
		GL::glLinkProgram(id);
		GLint linked = 0;
		GL::glGetProgramiv(id, GL_LINK_STATUS, &linked);
		if(!linked)
			throw std::runtime_error("test program did not link");
		GL::glUseProgram(id);
	}

	~ColourProgram()
	{
		// Unbinding before deleting leaves later draws on the fixed-function path rather than on a
		// program that is only flagged for deletion.
		GL::glUseProgram(0);
		GL::glDeleteProgram(id);
	}

	// Each object owns its program id, and a copy would delete it a second time.
	ColourProgram(const ColourProgram&) = delete;
	ColourProgram& operator=(const ColourProgram&) = delete;

private:
	void attach(GLenum type, const char* source)
	{
		const unsigned shader = GL::glCreateShader(type);
		GL::glShaderSource(shader, 1, &source, nullptr);
		GL::glCompileShader(shader);
		GL::glAttachShader(id, shader);
		// GL only flags an attached shader for deletion, so it lives on inside the program.
		GL::glDeleteShader(shader);
	}

	unsigned id = 0;
};

template<typename Builder>
void add_triangle(Builder& builder, float r, float g, float b)
{
	// The colour is set once, before the vertices, so all three take it. The long edge runs from
	// (3,-1) to (-1,3) through the corner (1,1), so this one triangle covers the whole clip
	// square.
	builder.color(r, g, b);
	builder.vertex(-1, -1, 0);
	builder.vertex(3, -1, 0);
	builder.vertex(-1, 3, 0);
}

void clear()
{
	glClearColor(0, 0, 0, 1);
	glClear(GL_COLOR_BUFFER_BIT);
}

Pixel centre_pixel()
{
	GLint viewport[4] = { };
	glGetIntegerv(GL_VIEWPORT, viewport);
	unsigned char rgba[4] = { };
	// Reads one pixel at half the viewport's width and height, where the triangle always lands,
	// and drops the alpha channel.
	glReadPixels(viewport[2] / 2, viewport[3] / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
	return { rgba[0], rgba[1], rgba[2] };
}

void expect_colour(const Pixel& expected, const std::string& path)
{
	const Pixel pixel = centre_pixel();
	for(unsigned i = 0; i < 3; ++i)
		EXPECT_LE(std::abs(pixel[i] - expected[i]), 1) << path << ", channel " << i;
}

using VertexDrawingGLTest = Vyn::Test::LegacyGLTest;

TEST_F(VertexDrawingGLTest, ArrayAndBatchDrawEveryWay)
{
	struct Path
	{
		const char* name;
		bool in_buffer;
		bool legacy;
	};
	// Every pairing of storage (buffer or client memory) with attribute style (generic or legacy)
	// is drawn.
	const Path paths[] = {
		{ "attributes from a buffer", true, false },
		{ "attributes from client memory", false, false },
		{ "legacy arrays from a buffer", true, true },
		{ "legacy arrays from client memory", false, true } };

	VYN_REQUIRE_GL_EXTENSION(GL::ARB_shader_objects);
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_vertex_shader);
	for(const Path& path: paths)
	{
		GL::Buffer vertex_buffer(GL::ARRAY_BUFFER);
		GL::Buffer index_buffer(GL::ELEMENT_ARRAY_BUFFER);
		GL::VertexArray array(format);
		GL::Batch batch(GL::TRIANGLES);
		if(path.in_buffer)
		{
			array.use_buffer(&vertex_buffer);
			batch.use_buffer(&index_buffer);
		}
		GL::VertexArrayBuilder builder(array);
		add_triangle(builder, 1, 0.5f, 0);
		batch.append({ 0, 1, 2 });

		clear();
		{
			std::unique_ptr<ColourProgram> program;
			if(!path.legacy)
				program = std::make_unique<ColourProgram>();
			// The flag picks legacy arrays; generic attributes need the program above to reach the
			// shader.
			array.apply(path.legacy);
			batch.draw();
		}
		expect_colour(orange, path.name);
	}
}

TEST_F(VertexDrawingGLTest, ImmediateDrawsEachPrimitiveAtItsEnd)
{
	GL::Immediate immediate(format);
	clear();
	immediate.begin(GL::TRIANGLES);
	add_triangle(immediate, 1, 0.5f, 0);
	immediate.end();
	expect_colour(orange, "first primitive");

	// After reset the elements count from the first vertex again.
	immediate.reset();
	Vyn::Test::expect_error<std::out_of_range>([&immediate]{ immediate.offset(1); }, "PrimitiveBuilder::offset");
	immediate.begin(GL::TRIANGLES);
	add_triangle(immediate, 0, 0, 1);
	// A reset inside begin/end is refused without disturbing the primitive, which still draws blue
	// below.
	Vyn::Test::expect_error<GL::invalid_operation>([&immediate]{ immediate.reset(); }, "Immediate::reset");
	immediate.end();
	expect_colour({ 0, 0, 255 }, "second primitive");
}

} // namespace
