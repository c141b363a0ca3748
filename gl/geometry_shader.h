// The geometry stage of a program.
#pragma once

#include <string>

#include <GL/gl.h>
#include <GL/glext.h>

#include "gl/shader.h"

namespace Vyn::GL {

// Throws what Shader's constructors throw.
class GeometryShader: public Shader
{
public:
	GeometryShader(): Shader(GL_GEOMETRY_SHADER) { }
	explicit GeometryShader(const std::string& text): Shader(GL_GEOMETRY_SHADER, text) { }
};

} // namespace Vyn::GL
