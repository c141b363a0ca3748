/*
 * Builds the built-in module library once, by registering every built-in module into a fresh
 * source, and hands out that single instance.
 */
#include "gl/builtin_library.h"

#include "gl/builtin_modules.h"

namespace Vyn {
namespace GL {

namespace {

DataFile::BuiltinSource create_builtin_library()
{
	DataFile::BuiltinSource library;
	add_builtin_modules(library);
	return library;
}

} // namespace

DataFile::BuiltinSource& get_builtin_library()
{
	// A function-local static, initialised on the first call only.
	static DataFile::BuiltinSource library = create_builtin_library();
	return library;
}

} // namespace GL
} // namespace Vyn
