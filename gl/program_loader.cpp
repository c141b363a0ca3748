// The data-file loader of programs.
#include "gl/program.h"

#include "gl/fragment_shader.h"
#include "gl/geometry_shader.h"
#include "gl/vertex_shader.h"

namespace Vyn::GL {

// Each keyword maps one statement to the method that handles it.
Program::Loader::Loader(Program& program):
	DataFile::ObjectLoader<Program>(program)
{
	add("attribute", &Loader::attribute);
	add("fragment_shader", &Loader::fragment_shader);
	add("geometry_shader", &Loader::geometry_shader);
	add("standard", &Loader::standard);
	add("vertex_shader", &Loader::vertex_shader);
}

void Program::Loader::attribute(unsigned index, const std::string& name)
{
	obj.bind_attribute(index, name);
}

void Program::Loader::fragment_shader(const std::string& source)
{
	obj.attach_shader_owned(new FragmentShader(source));
}

void Program::Loader::geometry_shader(const std::string& source)
{
	obj.attach_shader_owned(new GeometryShader(source));
}

void Program::Loader::standard()
{
	ProgramBuilder::StandardFeatures features;
	ProgramBuilder::StandardFeatures::Loader loader(features);
	// The sub-block fills the features before ProgramBuilder makes shaders from them and adds them
	// to the program.
	load_sub_with(loader);
	ProgramBuilder(features).add_shaders(obj);
}

void Program::Loader::vertex_shader(const std::string& source)
{
	obj.attach_shader_owned(new VertexShader(source));
}

void Program::Loader::finish()
{
	// Linking happens here rather than in each shader statement, so every shader the statements
	// attach is in place first.
	obj.link();
}

} // namespace Vyn::GL
