// A GL shader object of one stage, compiled from source text.
#pragma once

#include <string>

#include "core/non_copyable.h"

namespace Vyn::GL {

class Shader: private NonCopyable
{
private:
	unsigned id = 0;
	bool compiled = false;

public:
	/* glCreateShader of the type.  GL_VERTEX_SHADER, GL_FRAGMENT_SHADER and
	GL_GEOMETRY_SHADER first require GL_ARB_vertex_shader,
	GL_ARB_fragment_shader or GL_ARB_geometry_shader4 (unsupported_extension);
	GL_ARB_shader_objects is required for every type. */
	explicit Shader(unsigned type);
	// The same, then the source and compile; a compile failure leaves by
	// compile_error after the shader object has been deleted.
	Shader(unsigned type, const std::string& text);
	virtual ~Shader();

	// glShaderSource with count strings and their lengths (null: NUL-terminated).
	void source(unsigned count, const char* const* texts, const int* lengths);
	void source(const std::string& text);
	void source(const char* text, int length);

	// glCompileShader; throws compile_error with the info log when it failed,
	// leaving the shader not compiled.
	void compile();
	std::string get_info_log() const;

	unsigned get_id() const { return id; }
	bool is_compiled() const { return compiled; }
};

} // namespace Vyn::GL
