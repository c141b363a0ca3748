// Messages of failed resource loads.
#include "gl/resource_load_error.h"

#include <typeinfo>

#include "core/demangle.h"
#include "strings/format.h"

namespace Vyn::GL {

resource_load_error::resource_load_error(const std::string& name, const std::string& text):
	std::runtime_error(format("%s: %s", name, text))
{ }

// typeid applied to the reference gives the exception's dynamic type, so a derived error reports
// its own class name rather than std::exception.
resource_load_error::resource_load_error(const std::string& name, const std::exception& error):
	std::runtime_error(format("%s: %s: %s", name, Debug::demangle(typeid(error).name()), error.what()))
{ }

} // namespace Vyn::GL
