#include "gl/builtin_library.h"

namespace Vyn {
namespace GL {

DataFile::BuiltinSource& get_builtin_library()
{
	static DataFile::BuiltinSource library;
	return library;
}

} // namespace GL
} // namespace Vyn
