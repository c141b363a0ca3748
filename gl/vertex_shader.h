// The vertex stage of a program.
#pragma once

#include <string>

#include <GL/gl.h>
#include <GL/glext.h>

#include "gl/shader.h"

namespace Vyn::GL {

// Throws what Shader's constructors throw.
class VertexShader: public Shader
{
public:
	VertexShader(): Shader(GL_VERTEX_SHADER) { }
	explicit VertexShader(const std::string& text): Shader(GL_VERTEX_SHADER, text) { }
};

} // namespace Vyn::GL
