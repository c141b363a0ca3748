// The standard generator's shaders: the two generated stages attached to a
// program, and the standard names bound to fixed locations.
#include "gl/program_builder.h"

#include <memory>

#include "gl/fragment_shader.h"
#include "gl/program.h"
#include "gl/version.h"
#include "gl/vertex_shader.h"

namespace Vyn::GL {

namespace {

// The attribute kinds of the vertex component codes VERTEX4, NORMAL3,
// COLOR4_FLOAT and TEXCOORD4; tangent and binormal take plain indices.
constexpr unsigned vertex_location = 0;
constexpr unsigned normal_location = 2;
constexpr unsigned color_location = 3;
constexpr unsigned tangent_location = 4;
constexpr unsigned binormal_location = 5;
constexpr unsigned texcoord_location = 8;

} // namespace

void ProgramBuilder::add_shaders(Program& program) const
{
	VariableList variables;
	ResolvedList resolved;
	build_graph(variables, resolved);

	program.attach_shader_owned(new VertexShader(create_source(resolved, VERTEX)));
	program.attach_shader_owned(new FragmentShader(create_source(resolved, FRAGMENT)));
	bind_standard_names(program);
}

Program* ProgramBuilder::create_program() const
{
	std::unique_ptr<Program> program(new Program);
	add_shaders(*program);
	return program.release();
}

void ProgramBuilder::bind_standard_names(Program& program) const
{
	if(!features.legacy)
	{
		if(get_gl_api()!=OPENGL_ES)
			program.bind_fragment_data(0, "frag_color");
		program.bind_attribute(vertex_location, "vertex");
		if(features.lighting)
			program.bind_attribute(normal_location, "normal");
		else if(features.material)
			program.bind_attribute(color_location, "color");
		if(features.texture || features.normal_map)
			program.bind_attribute(texcoord_location, "texcoord");
	}
	if(features.normal_map)
	{
		program.bind_attribute(tangent_location, "tangent");
		program.bind_attribute(binormal_location, "binormal");
	}
}

} // namespace Vyn::GL
