// Meshes, programs and pixel reads for the GL tests of the renderer and of meshes.
#pragma once

#include <memory>
#include <string>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "animation/load_text.h"
#include "gl/face_culling.h"
#include "gl/fragment_shader.h"
#include "gl/mesh.h"
#include "gl/program.h"
#include "gl/vertex_shader.h"
#include "shader_sources.h"
#include "tests/support/gl_test.h"

namespace Vyn::GL::Testing {

struct Pixel
{
	unsigned char r = 0;
	unsigned char g = 0;
	unsigned char b = 0;
};

// The pixel at the centre of the window.
inline Pixel centre_pixel()
{
	GLint viewport[4] = { };
	glGetIntegerv(GL_VIEWPORT, viewport);
	unsigned char rgba[4] = { };
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(viewport[0]+viewport[2]/2, viewport[1]+viewport[3]/2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
	return Pixel{ rgba[0], rgba[1], rgba[2] };
}

inline void clear_to_black()
{
	glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT);
}

// A mesh loaded from data-file text.
inline std::unique_ptr<Mesh> load_mesh(const std::string& text)
{
	auto mesh = std::make_unique<Mesh>();
	Mesh::Loader loader(*mesh);
	load_text(loader, text);
	return mesh;
}

// A square over the whole clip space facing +z, counter-clockwise, with normals.
inline std::unique_ptr<Mesh> square_mesh(const std::string& extra = std::string())
{
	return load_mesh("vertices VERTEX3 NORMAL3 { normal 0 0 1; vertex -1 -1 0; vertex 1 -1 0; vertex 1 1 0; vertex -1 1 0; };"
		" batch TRIANGLES { indices 0 1 2 0 2 3; };"+extra);
}

/* A program of the standard uniforms: the matrices place the vertices, and
the colour is the material's diffuse colour lit by light 0, or flat when
lit is false. */
inline std::unique_ptr<Program> standard_program(bool lit)
{
	const std::string vertex = Test::vertex_prelude()+
		"ATTRIBUTE vec4 vertex;\nATTRIBUTE vec3 normal;\n"
		"uniform mat4 projection_matrix;\nuniform mat4 eye_obj_matrix;\nuniform mat3 eye_obj_normal_matrix;\n"
		"VARYING vec3 eye_normal;\n"
		"void main() { eye_normal = eye_obj_normal_matrix*normal; gl_Position = projection_matrix*eye_obj_matrix*vertex; }\n";
	const std::string lighting = lit ?
		"material.diffuse.rgb*light_sources[0].diffuse.rgb*max(dot(normalize(eye_normal), normalize(light_sources[0].position.xyz)), 0.0)" :
		"material.diffuse.rgb+eye_normal*0.0";
	const std::string fragment = Test::fragment_prelude()+
		"struct LightSource { vec4 position; vec4 diffuse; vec4 specular; };\nuniform LightSource light_sources[1];\n"
		"struct Material { vec4 ambient; vec4 diffuse; vec4 specular; float shininess; };\nuniform Material material;\n"
		"VARYING vec3 eye_normal;\n"
		"void main() { frag_color = vec4("+lighting+", 1.0); }\n";
	auto program = std::make_unique<Program>();
	program->attach_shader_owned(new VertexShader(vertex));
	program->attach_shader_owned(new FragmentShader(fragment));
	program->bind_attribute(0, "vertex");
	program->bind_attribute(2, "normal");
	program->link();
	return program;
}

} // namespace Vyn::GL::Testing
