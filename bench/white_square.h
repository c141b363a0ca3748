// A unit square mesh and a program drawing it white through the renderer's
// matrices: the content of the GL benchmarks that draw many small squares.
#pragma once

#include <memory>
#include <string>

#include "datafile/parser.h"
#include "gl/fragment_shader.h"
#include "gl/mesh.h"
#include "gl/program.h"
#include "gl/vertex_shader.h"
#include "io/memory.h"
#include "tests/gl/shader_sources.h"

namespace Vyn::Bench {

inline std::unique_ptr<GL::Mesh> square_mesh()
{
	const std::string text = "vertices VERTEX3 { vertex -1 -1 0; vertex 1 -1 0; vertex 1 1 0; vertex -1 1 0; };"
		" batch TRIANGLES { indices 0 1 2 0 2 3; };";
	auto mesh = std::make_unique<GL::Mesh>();
	IO::Memory stream(text.data(), text.size());
	DataFile::Parser parser(stream, "bench");
	GL::Mesh::Loader loader(*mesh);
	loader.load(parser);
	return mesh;
}

inline std::unique_ptr<GL::Program> white_program()
{
	auto program = std::make_unique<GL::Program>();
	program->attach_shader_owned(new GL::VertexShader(Test::vertex_prelude()+
		"ATTRIBUTE vec4 vertex;\nuniform mat4 projection_matrix;\nuniform mat4 eye_obj_matrix;\n"
		"void main() { gl_Position = projection_matrix*eye_obj_matrix*vertex; }\n"));
	program->attach_shader_owned(new GL::FragmentShader(Test::colour_fragment("", "vec4(1.0)")));
	program->bind_attribute(0, "vertex");
	program->link();
	return program;
}

} // namespace Vyn::Bench
