// Small helpers over GL state: capabilities and integer queries. All need a
// current context.
#pragma once

#include <GL/gl.h>

namespace Vyn {
namespace GL {

void enable(GLenum capability);
void disable(GLenum capability);
void set_enabled(GLenum capability, bool enabled);

// glGetIntegerv into one int.
int get_i(GLenum parameter);
// glGetShaderiv and glGetProgramiv into one int, through the entry points of
// ARB_shader_objects, which the caller has required.
int get_shader_i(unsigned shader, GLenum parameter);
int get_program_i(unsigned program, GLenum parameter);

} // namespace GL
} // namespace Vyn
