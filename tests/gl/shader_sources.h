// Shader texts for the tests that compile in every matrix entry: GLSL 1.50
// where the context has it, else 1.20 (with uniform blocks through
// GL_ARB_uniform_buffer_object).
#pragma once

#include <string>

#include "gl/version.h"

namespace Vyn::Test {

inline bool has_glsl_150()
{
	return GL::get_glsl_version()>=GL::Version(1, 50);
}

// Before a vertex shader body: ATTRIBUTE and VARYING stand for the stage's
// input and output qualifiers.
inline std::string vertex_prelude()
{
	if(has_glsl_150())
		return "#version 150\n#define ATTRIBUTE in\n#define VARYING out\n";
	return "#version 120\n#extension GL_ARB_uniform_buffer_object: enable\n#define ATTRIBUTE attribute\n#define VARYING varying\n";
}

// Before a fragment shader body: VARYING for inputs, frag_color the output.
inline std::string fragment_prelude()
{
	if(has_glsl_150())
		return "#version 150\n#define VARYING in\nout vec4 frag_color;\n";
	return "#version 120\n#extension GL_ARB_uniform_buffer_object: enable\n#define VARYING varying\n#define frag_color gl_FragColor\n";
}

// A vertex shader that passes "position" on.
inline std::string passthrough_vertex()
{
	return vertex_prelude()+"ATTRIBUTE vec4 position;\nvoid main() { gl_Position = position; }\n";
}

// A fragment shader writing the colour expression over the declarations.
inline std::string colour_fragment(const std::string& declarations, const std::string& colour)
{
	return fragment_prelude()+declarations+"\nvoid main() { frag_color = "+colour+"; }\n";
}

} // namespace Vyn::Test
