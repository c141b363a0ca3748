/*
 * Thin wrappers over glEnable, glDisable and the integer glGet queries, each returning its result
 * as one int.
 */
#include "gl/state.h"

#include "gl/extensions.h"

namespace Vyn {
namespace GL {

void enable(GLenum capability)
{
	glEnable(capability);
}

void disable(GLenum capability)
{
	glDisable(capability);
}

void set_enabled(GLenum capability, bool enabled)
{
	if(enabled)
		glEnable(capability);
	else
		glDisable(capability);
}

int get_i(GLenum parameter)
{
	// The value starts at 0, so a query that GL rejects without writing returns 0.
	int value = 0;
	glGetIntegerv(parameter, &value);
	return value;
}

int get_shader_i(unsigned shader, GLenum parameter)
{
	int value = 0;
	glGetShaderiv(shader, parameter, &value);
	return value;
}

int get_program_i(unsigned program, GLenum parameter)
{
	int value = 0;
	glGetProgramiv(program, parameter, &value);
	return value;
}

} // namespace GL
} // namespace Vyn
