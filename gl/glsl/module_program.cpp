/*
 * Compiles a module and links it as this program. Text naming a built-in module is opened from the
 * built-in library and compiled under its name, and any other text is compiled as source. The
 * compiler then adds the shaders, the program links, and the compiler's post-link step runs on the
 * linked program.
 */
#include "gl/glsl/module_program.h"

#include <memory>

#include "datafile/builtin_source.h"
#include "gl/builtin_library.h"
#include "gl/glsl/program_compiler.h"
#include "io/seekable.h"
#include "io/stream_errors.h"

namespace Vyn::GL {

namespace {

bool names_builtin_module(const std::string& text)
{
	static const std::string suffix = ".glsl";
	return text.find(';')==std::string::npos && text.size()>suffix.size()
		&& !text.compare(text.size()-suffix.size(), suffix.size(), suffix);
}

} // namespace

ModuleProgram::ModuleProgram(const std::string& module_or_source)
{
	ProgramCompiler compiler;
	if(names_builtin_module(module_or_source))
	{
		std::unique_ptr<IO::Seekable> io(get_builtin_library().open(module_or_source));
		if(!io)
			throw IO::file_not_found(module_or_source);
		compiler.compile(*io, module_or_source);
	}
	else
		compiler.compile(module_or_source, "<string>");
	compiler.add_shaders(*this);
	link();
	compiler.post_link(*this);
}

} // namespace Vyn::GL
