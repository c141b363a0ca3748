// The uncaught-exception message box.
#include "graphics/error_dialog.h"

#include <typeinfo>

#include "core/demangle.h"
#include "platform/error_dialog_window.h"

namespace Vyn::Graphics {

// The function-local static is built at the first call only, so later calls keep the one dialog,
// which lives until the process ends.
void ErrorDialog::install()
{
	static ErrorDialog dialog;
}

bool ErrorDialog::report_uncaught_exception(const std::exception& error)
{
	try
	{
		const char* type_name = typeid(error).name();
		// A leading '*' on the raw type name is skipped before the name is demangled.
		if(*type_name=='*')
			++type_name;
		return Platform::show_message_box("Uncaught exception", Debug::demangle(type_name)+":\n"+error.what());
	}
	catch(const std::exception&)
	{
		return false;
	}
}

} // namespace Vyn::Graphics
