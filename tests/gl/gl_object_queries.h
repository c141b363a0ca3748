// Whether a GL name still names a shader or program object, through entry
// points the engine itself does not load.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include "gl/extension.h"

namespace Vyn::Test {

inline bool is_shader(unsigned id)
{
	static const auto is = reinterpret_cast<PFNGLISSHADERPROC>(GL::get_proc_address("glIsShader"));
	return is(id);
}

inline bool is_program(unsigned id)
{
	static const auto is = reinterpret_cast<PFNGLISPROGRAMPROC>(GL::get_proc_address("glIsProgram"));
	return is(id);
}

} // namespace Vyn::Test
