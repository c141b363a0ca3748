// key_error messages.
#include "core/key_error.h"

#include "core/detail/type_name.h"
#include "strings/format.h"
#include "strings/utils.h"

namespace Vyn {

std::string key_error::make_what(const std::type_info& type, const std::string& text)
{
	// String keys appear escaped in double quotes; every other type appears as its readable type
	// name wrapping the text.
	if(type==typeid(std::string))
		return format("\"%s\"", c_escape(text, true));
	return format("%s(%s)", Detail::type_name(type), text);
}

} // namespace Vyn
