// The fragment stage of a program.
#pragma once

#include <string>

#include <GL/gl.h>
#include <GL/glext.h>

#include "gl/shader.h"

namespace Vyn::GL {

// Throws what Shader's constructors throw.
class FragmentShader: public Shader
{
public:
	FragmentShader(): Shader(GL_FRAGMENT_SHADER) { }
	explicit FragmentShader(const std::string& text): Shader(GL_FRAGMENT_SHADER, text) { }
};

} // namespace Vyn::GL
