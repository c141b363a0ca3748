// Readable type names for exception messages.
#include "core/detail/type_name.h"

#include "core/demangle.h"

namespace Vyn::Detail {

std::string type_name(const std::type_info& type)
{
	const char* name = type.name();
	if(*name=='*')
		++name;
	return Debug::demangle(name);
}

} // namespace Vyn::Detail
