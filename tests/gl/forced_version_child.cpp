// Makes the harness's context under the environment it was given and tells
// how GL_ARB_shader_objects was loaded.
#include <cstdio>

#include "gl/detail/extension_table.h"
#include "gl/extensions.h"
#include "platform/glx_proc_address.h"
#include "tests/support/gl_session.h"

int main()
{
	if(!Vyn::Test::shared_gl_session())
	{
		std::printf("no GL environment: %s\n", Vyn::Test::gl_session_failure().c_str());
		return 1;
	}
	namespace GL = Vyn::GL;
	const bool offered = static_cast<bool>(GL::ARB_shader_objects);
	const bool arb_name = reinterpret_cast<GL::ProcAddress>(GL::glCreateProgram)
		==Vyn::Platform::gl_proc_address("glCreateProgramObjectARB");
	std::printf("%s %d, glCreateProgram from %s\n", GL::ARB_shader_objects.get_name(),
		offered ? GL::Detail::ExtensionState::level(GL::ARB_shader_objects) : 0,
		arb_name ? "glCreateProgramObjectARB" : "another name");
	return 0;
}
