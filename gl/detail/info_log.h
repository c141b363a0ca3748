// Reading the info log of a shader or program object.
#pragma once

#include <string>

#include <GL/gl.h>
#include <GL/glext.h>

namespace Vyn::GL::Detail {

// length is the object's GL_INFO_LOG_LENGTH; get_log is glGetShaderInfoLog or
// glGetProgramInfoLog. Returns the characters written.
std::string read_info_log(unsigned object, int length, PFNGLGETSHADERINFOLOGPROC get_log);

} // namespace Vyn::GL::Detail
