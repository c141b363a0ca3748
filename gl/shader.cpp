/*
 * Wraps one GL shader object of one stage. Construction checks the extensions the stage needs and
 * then creates the object; the text constructor also sets the source and compiles. A failed
 * compile throws compile_error carrying the info log, which is read through get_shader_i and the
 * shared info-log helper.
 */
#include "gl/shader.h"

#include "gl/compile_error.h"
#include "gl/detail/info_log.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/state.h"

namespace Vyn::GL {

namespace {

void require_stage(unsigned type)
{
	if(type==GL_VERTEX_SHADER)
	{
		// Each requirement is a function-local static, so it is checked on the first shader of its
		// stage only; other types need no stage extension.
		static ExtensionRequirement vertex(ARB_vertex_shader);
	}
	else if(type==GL_FRAGMENT_SHADER)
	{
		static ExtensionRequirement fragment(ARB_fragment_shader);
	}
	else if(type==GL_GEOMETRY_SHADER)
	{
		static ExtensionRequirement geometry(ARB_geometry_shader4);
	}
}

} // namespace

Shader::Shader(unsigned type)
{
	static ExtensionRequirement shaders(ARB_shader_objects);
	require_stage(type);
	id = glCreateShader(type);
}

// Delegating, so that the destructor deletes the shader when compiling throws.
Shader::Shader(unsigned type, const std::string& text):
	Shader(type)
{
	source(text);
	compile();
}

Shader::~Shader()
{
	glDeleteShader(id);
}

void Shader::source(unsigned count, const char* const* texts, const int* lengths)
{
	glShaderSource(id, count, texts, lengths);
}

void Shader::source(const std::string& text)
{
	// The length is passed explicitly, so GL reads exactly the string's bytes and needs no
	// terminating NUL.
	source(text.data(), static_cast<int>(text.size()));
}

void Shader::source(const char* text, int length)
{
	source(1, &text, &length);
}

void Shader::compile()
{
	glCompileShader(id);
	// compiled is updated on every compile, so a failed recompile clears it.
	compiled = get_shader_i(id, GL_COMPILE_STATUS)!=0;
	if(!compiled)
		throw compile_error(get_info_log());
}

std::string Shader::get_info_log() const
{
	return Detail::read_info_log(id, get_shader_i(id, GL_INFO_LOG_LENGTH), glGetShaderInfoLog);
}

} // namespace Vyn::GL
